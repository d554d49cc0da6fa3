// Every object the game code looks up by name exists in a layout of a scene that code runs in, so a
// renamed object fails here instead of leaving a button silently dead.

#include <gtest/gtest.h>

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

// The layouts a source file's code runs in: a game's files run in that game's scenes (a match
// scene also holds the opponent's options); everything else may run in any scene.
std::vector<std::string> layoutsFor(const fs::path& rel,
                                    const std::map<std::string, std::set<std::string>>& all) {
    static const std::map<std::string, std::string> gameScene{
        {"letters", "Tvorka"}, {"numbers", "Racunko"}, {"codebreak", "Kombinacije"},
        {"quiz", "Pitalo"},    {"pairs", "Parovi"},    {"associations", "Asocijacije"}};
    std::vector<std::string> out;
    auto part = rel.begin();
    if (*part == "games" && ++part != rel.end()) {
        const std::string scene = gameScene.at(part->string());
        const std::string file = rel.filename().string();
        const bool single = file.find("_single") != std::string::npos;
        const bool multi = file.find("_multi") != std::string::npos;
        if (!multi) out.push_back(scene + "_single");
        if (!single) out.insert(out.end(), {scene + "_multi", "ProtivnikOpcije"});
        return out;
    }
    for (const auto& [name, names] : all) out.push_back(name);
    return out;
}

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

TEST(ObjectLookup, EveryLookedUpObjectIsInALayoutOfItsScenes) {
    const auto all = layouts();
    ASSERT_GE(all.size(), 20u);
    int checked = 0;
    std::set<std::string> gamesSeen;
    for (const char* folder : {"hub", "net", "social", "games", "services", "util", "state"}) {
        for (const auto& e : fs::recursive_directory_iterator(kSource / folder)) {
            const auto ext = e.path().extension();
            if (ext != ".cpp" && ext != ".hpp") continue;
            const fs::path rel = fs::relative(e.path(), kSource);
            const auto scenes = layoutsFor(rel, all);
            for (const Lookup& l : lookupsIn(readFile(e.path()))) {
                ++checked;
                if (*rel.begin() == "games") gamesSeen.insert(std::next(rel.begin())->string());
                bool ok = false;
                for (const auto& s : scenes) ok = ok || (all.count(s) && found(l, all.at(s)));
                EXPECT_TRUE(ok) << rel.string() << ":" << l.line << " looks up "
                                << (l.prefix ? "a name beginning " : "") << "\"" << l.name
                                << "\", which no layout of its scenes holds";
            }
        }
    }
    // The scan must see the code it guards: every game and several hundred lookups.
    EXPECT_EQ(gamesSeen.size(), 6u);
    EXPECT_GE(checked, 400);
}
