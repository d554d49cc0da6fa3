// Every object the game code looks up by name exists in the layout of each scene that code runs in,
// so a renamed object fails here instead of leaving a button silently dead.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Lookup {
    std::string name;
    bool prefix = false;  // the code appends a number or a suffix: "Slovo" + broj
    int line = 0;
};

// The lookups of one source text: engine::find, findAll, findChild, findActive and the scenes' own
// nadji, each with a quoted name.
std::vector<Lookup> lookupsIn(const std::string& source) {
    // A member find of a map or a string is no lookup: find and findAll count qualified by engine::
    // or unqualified only.
    static const std::regex call(
        R"re((?:engine::(?:find|findAll|findActive)|(?:^|[^.>\w:])(?:find|findAll|findActive)|findChild|nadji)\(\s*"([^"\\]+)"\s*(\+)?)re");
    std::vector<Lookup> out;
    std::istringstream lines(source);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        for (std::sregex_iterator it(line.begin(), line.end(), call), end; it != end; ++it)
            out.push_back({(*it)[1].str(), (*it)[2].matched, n});
    }
    return out;
}

void collectNames(const nlohmann::json& node, std::set<std::string>& names) {
    if (node.is_object()) {
        if (auto n = node.find("name"); n != node.end() && n->is_string())
            names.insert(n->get<std::string>());
        for (const auto& [key, value] : node.items()) collectNames(value, names);
    } else if (node.is_array()) {
        for (const auto& value : node) collectNames(value, names);
    }
}

bool found(const Lookup& l, const std::set<std::string>& names) {
    if (!l.prefix) return names.count(l.name) > 0;
    auto it = names.lower_bound(l.name);
    return it != names.end() && it->compare(0, l.name.size(), l.name) == 0;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const fs::path kSource = KVIZ_SOURCE_DIR;

// Layout name (file stem) -> the object names it holds.
std::map<std::string, std::set<std::string>> layouts() {
    std::map<std::string, std::set<std::string>> out;
    for (const auto& e : fs::directory_iterator(kSource / "assets/scenes")) {
        if (e.path().extension() != ".json") continue;
        collectNames(nlohmann::json::parse(readFile(e.path())), out[e.path().stem().string()]);
    }
    return out;
}

const std::map<std::string, std::string> kGameScene{
    {"letters", "Tvorka"}, {"numbers", "Racunko"}, {"codebreak", "Kombinacije"},
    {"quiz", "Pitalo"},    {"pairs", "Parovi"},    {"associations", "Asocijacije"}};

std::vector<std::string> matchScenes() {
    std::vector<std::string> out;
    for (const auto& [game, scene] : kGameScene) out.push_back(scene + "_multi");
    return out;
}

std::vector<std::string> gameScenes() {
    std::vector<std::string> out = matchScenes();
    for (const auto& [game, scene] : kGameScene) out.push_back(scene + "_single");
    return out;
}

// The scenes a source file's code runs in, every one of which must hold what it looks up. The
// first matching path wins; an empty list means the code may run anywhere (scene registration,
// shared services), and then one layout holding the name is enough.
std::vector<std::string> scenesFor(const fs::path& rel) {
    const std::string path = rel.generic_string();
    auto part = rel.begin();
    if (*part == "games") {
        const std::string scene = kGameScene.at((++part)->string());
        const std::string file = rel.filename().string();
        std::vector<std::string> out;
        if (file.find("_multi") == std::string::npos) out.push_back(scene + "_single");
        if (file.find("_single") == std::string::npos) out.push_back(scene + "_multi");
        return out;
    }
    const std::vector<std::pair<std::string, std::vector<std::string>>> rules{
        {"net/Multiplayer", {"Multiplayer"}},
        {"net/GameSceneFrame", gameScenes()},
        {"net/", matchScenes()},
        {"hub/SporedneScene", {}},
        {"hub/Rezultat_multi", {"Rezultat_multi"}},
        {"hub/Rezultat_single", {"Rezultat_single"}},
        {"hub/Pomoc", {"Pomoc"}},
        {"hub/", {"Pocetni_meni"}},
        {"social/Statistika", {"Statistika"}},
        {"social/ListaBlokiranih", {"Statistika"}},
        {"social/Tabela", {"Tabela"}},
        {"social/DrustvoUIgri", matchScenes()},
        {"social/ProtivnikOpcije", matchScenes()},
        {"social/PorukaBlokada", matchScenes()},
        {"social/", {"Pocetni_meni"}},
    };
    for (const auto& [prefix, scenes] : rules) {
        if (path.rfind(prefix, 0) == 0) return scenes;
    }
    return {};
}

// What a scene holds: its own layout and the layouts its code loads into it.
std::set<std::string> sceneNames(const std::string& scene,
                                 const std::map<std::string, std::set<std::string>>& all) {
    std::set<std::string> out = all.at(scene);
    std::vector<std::string> loaded;
    if (scene == "Pocetni_meni") loaded = {"Pocetni_meni_drustvo", "Pocetni_meni_prijatelji"};
    if (scene.ends_with("_multi") && scene != "Rezultat_multi") loaded = {"ProtivnikOpcije"};
    for (const auto& l : loaded) out.insert(all.at(l).begin(), all.at(l).end());
    return out;
}

// The hub's objects that live on across every scene.
const std::set<std::string> kPersistent{"Zvuk", "Slanje", "SkidanjeFBSlike", "Avatari"};

}  // namespace

TEST(ObjectLookupScanner, FindsQuotedNamesAndNamePrefixes) {
    const auto l = lookupsIn(
        "auto* a = engine::find(\"Izlazak\");\n"
        "auto* b = nadji(\"Slovo\" + broj);\n"
        "auto* c = red->findChild( \"btnDelete\" );\n"
        "std::string s = \"find(\\\"x\\\")\";  auto* d = engine::find(ime);\n"
        "auto it = slovnik.find(\"id\"); auto at = tekst->find(\"#V-\");\n");
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].name, "Izlazak");
    EXPECT_FALSE(l[0].prefix);
    EXPECT_EQ(l[1].name, "Slovo");
    EXPECT_TRUE(l[1].prefix);
    EXPECT_EQ(l[2].name, "btnDelete");
    EXPECT_EQ(l[2].line, 3);

    const std::set<std::string> names{"Izlazak", "Slovo1_Button"};
    EXPECT_TRUE(found(l[0], names));
    EXPECT_TRUE(found(l[1], names));
    EXPECT_FALSE(found(l[2], names));
    EXPECT_FALSE(found({"Izlaz", false, 1}, names));
}

TEST(ObjectLookup, EveryLookedUpObjectIsInTheLayoutOfEachSceneItsCodeRunsIn) {
    const auto all = layouts();
    ASSERT_GE(all.size(), 20u);
    int checked = 0;
    std::set<std::string> gamesSeen, scenesSeen;
    for (const char* folder : {"hub", "net", "social", "games", "services", "util", "state"}) {
        for (const auto& e : fs::recursive_directory_iterator(kSource / folder)) {
            const auto ext = e.path().extension();
            if (ext != ".cpp" && ext != ".hpp") continue;
            const fs::path rel = fs::relative(e.path(), kSource);
            const auto scenes = scenesFor(rel);
            scenesSeen.insert(scenes.begin(), scenes.end());
            for (const Lookup& l : lookupsIn(readFile(e.path()))) {
                ++checked;
                if (*rel.begin() == "games") gamesSeen.insert(std::next(rel.begin())->string());
                std::vector<std::string> missing;
                if (kPersistent.count(l.name)) {
                    if (!found(l, all.at("Pocetni_meni"))) missing.push_back("Pocetni_meni");
                } else if (scenes.empty()) {
                    bool any = false;
                    for (const auto& [name, names] : all) any = any || found(l, names);
                    if (!any) missing.push_back("any layout");
                } else {
                    for (const auto& s : scenes) {
                        if (!found(l, sceneNames(s, all))) missing.push_back(s);
                    }
                }
                std::string where;
                for (const auto& m : missing) where += " " + m;
                EXPECT_TRUE(missing.empty())
                    << rel.string() << ":" << l.line << " looks up " << (l.prefix ? "a name beginning " : "")
                    << "\"" << l.name << "\", which is not in:" << where;
            }
        }
    }
    // The scan must see the code it guards: every game and several hundred lookups.
    EXPECT_EQ(gamesSeen.size(), 6u);
    // And every scene is one that some code is checked against (the loaded panels through theirs).
    for (const auto& [layout, names] : all) {
        bool covered = scenesSeen.count(layout) > 0;
        for (const auto& s : scenesSeen)
            covered = covered || (s != layout && sceneNames(s, all).size() > all.at(s).size() &&
                                  std::includes(sceneNames(s, all).begin(), sceneNames(s, all).end(),
                                                names.begin(), names.end()));
        EXPECT_TRUE(covered) << "no code is checked against the layout " << layout;
    }
    EXPECT_GE(checked, 400);
}
