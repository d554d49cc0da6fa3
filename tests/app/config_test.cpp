/*
 * Feeds platform::loadConfig() with made-up flags, a fake environment and small JSON files, then
 * reads the merged settings back by key. The order under test, weakest first, is built-in
 * defaults, one config file, environment, flags; an unusable layer adds an error while the others
 * still count. The later tests take the pieces by themselves: host and port parsing, merging JSON
 * into a Config, writing a Config out as JSON, and the social identity drawn from a Config or a
 * machine id.
 */
#include "platform/config/config.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/desktop_services.hpp"
#include "tests/platform/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

using Env = std::map<std::string, std::string>;

// Stands in for the process environment, so variables set on the test machine cannot change a
// result. The map is captured by value because callers pass temporaries such as fake({}), which
// are gone before a stored function would be called.
platform::Environment fake(const Env& env) {
    return [env](const std::string& name) -> std::optional<std::string> {
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
}

// Gives the tests a temporary folder; file() writes a document there and returns what the config
// file flag takes.
class ConfigTest : public ::testing::Test {
protected:
    std::string file(const std::string& name, const std::string& text) { return dir_.write(name, text); }
    test_support::TempDir dir_{"kviz-config"};
};

TEST_F(ConfigTest, EachLayerOverridesTheOneBefore) {
    // This file sets three keys and the next one just webBase, so a case can tell a replaced file
    // from a merged one.
    const std::string fileA =
        file("a.json", R"({"webBase": "http://file-a/", "hashKey": "k-a", "relayPort": 9000})");
    const std::string fileB = file("b.json", R"({"webBase": "http://file-b/"})");
    struct Case {
        const char* what;
        Env env;
        platform::ConfigFlags flags;
        const char* webBase;
        const char* hashKey;
        const char* relayHost;
        const char* relayPort;
    };
    // The flags are filled in the order config file, web base, relay. Where both KVIZ_CONFIG and
    // --config name a file, the one from the environment is not read underneath: with b.json
    // chosen, hashKey and relayPort return to the defaults, not to the k-a and 9000 of a.json.
    const Case cases[] = {
        {"built-in defaults", {}, {}, "http://127.0.0.1:7480/", "kviz-local-hash-key", "127.0.0.1", "7411"},
        {"a config file over the defaults",
         {},
         {fileA, {}, {}, {}},
         "http://file-a/",
         "k-a",
         "127.0.0.1",
         "9000"},
        {"KVIZ_CONFIG names the file",
         {{"KVIZ_CONFIG", fileA}},
         {},
         "http://file-a/",
         "k-a",
         "127.0.0.1",
         "9000"},
        {"--config wins over KVIZ_CONFIG",
         {{"KVIZ_CONFIG", fileA}},
         {fileB, {}, {}, {}},
         "http://file-b/",
         "kviz-local-hash-key",
         "127.0.0.1",
         "7411"},
        {"the environment over the file",
         {{"KVIZ_WEB", "http://env/"}, {"KVIZ_RELAY", "10.0.0.5:7000"}},
         {fileA, {}, {}, {}},
         "http://env/",
         "k-a",
         "10.0.0.5",
         "7000"},
        {"flags over the environment",
         {{"KVIZ_WEB", "http://env/"}, {"KVIZ_RELAY", "10.0.0.5:7000"}},
         {fileA, std::string("http://flag/"), std::string("[::1]:7412"), {}},
         "http://flag/",
         "k-a",
         "::1",
         "7412"},
        {"a web base gets its closing slash",
         {{"KVIZ_WEB", "http://127.0.0.1:8080/kviz"}},
         {},
         "http://127.0.0.1:8080/kviz/",
         "kviz-local-hash-key",
         "127.0.0.1",
         "7411"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto loaded = platform::loadConfig(c.flags, fake(c.env));
        // The streamed part is evaluated when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
        const auto& cfg = loaded.config;
        EXPECT_EQ(cfg.getString("webBase"), c.webBase);
        EXPECT_EQ(cfg.getString("hashKey"), c.hashKey);
        EXPECT_EQ(cfg.getString("relayHost"), c.relayHost);
        EXPECT_EQ(cfg.getString("relayPort"), c.relayPort);
        EXPECT_EQ(cfg.getInt("relayPort"), std::stoi(c.relayPort));
        // Keys no layer touched keep the defaults; the backend's other addresses follow the base.
        EXPECT_EQ(cfg.getString("probeUrl"), std::string(c.webBase) + "provjera");
        EXPECT_EQ(cfg.getString("wordReportUnknown"), std::string(c.webBase) + "rijeci/nepoznate/");
        EXPECT_EQ(cfg.getString("wordReportAccepted"), std::string(c.webBase) + "rijeci/prihvacene/");
        EXPECT_EQ(cfg.getString("probeMarker"), "kviz-provjera-veze");
        EXPECT_EQ(cfg.getString("cipherPassPhrase"), "kvizlokalnilozinka");
    }
}

// Deriving an address from the web base is a fallback for keys nobody set. The file sets two of
// the three, so those survive a web base given by the stronger flag layer, and the third follows
// the flag.
TEST_F(ConfigTest, AFileThatSetsTheProbeOrAWordReportAddressKeepsItWhateverTheWebBase) {
    const std::string f = file("c.json", R"({"probeUrl": "http://probe.example/p",
        "wordReportAccepted": "http://words.example/ok/"})");
    auto loaded = platform::loadConfig({f, std::string("http://flag:1/"), {}, {}}, fake({}));
    EXPECT_EQ(loaded.config.getString("probeUrl"), "http://probe.example/p");
    EXPECT_EQ(loaded.config.getString("wordReportAccepted"), "http://words.example/ok/");
    EXPECT_EQ(loaded.config.getString("wordReportUnknown"), "http://flag:1/rijeci/nepoznate/");
}

// The order is --data, KVIZ_DATA, XDG_DATA_HOME, HOME, then a relative folder. The first two are
// taken as they are, while the XDG and home folders are shared with other programs and get a kviz
// folder of their own: /x/data becomes /x/data/kviz.
TEST_F(ConfigTest, TheDataFolderComesFromXdgHomeEnvironmentOrFlag) {
    struct Case {
        const char* what;
        Env env;
        std::optional<std::string> flag;
        const char* expected;
    };
    const Case cases[] = {
        {"XDG data home", {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/a"}}, {}, "/x/data/kviz"},
        {"home when there is no XDG", {{"HOME", "/home/a"}}, {}, "/home/a/.local/share/kviz"},
        {"KVIZ_DATA", {{"HOME", "/home/a"}, {"KVIZ_DATA", "/tmp/d"}}, {}, "/tmp/d"},
        {"--data over KVIZ_DATA", {{"KVIZ_DATA", "/tmp/d"}}, std::string("/tmp/f"), "/tmp/f"},
        {"nothing at all", {}, {}, "kviz-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ConfigFlags flags;
        flags.data = c.flag;
        EXPECT_EQ(platform::loadConfig(flags, fake(c.env)).config.getString("dataDir"), c.expected);
    }
}

// A bad layer must neither stop the load nor leave half of its values behind. In the first case
// the broken file is dropped and KVIZ_WEB still sets the web base.
TEST_F(ConfigTest, AnUnusableLayerIsReportedAndTheOthersStillApply) {
    // The text stops after the colon, so it is not a complete JSON document.
    const std::string broken = file("broken.json", R"({"webBase": )");
    const std::string nested = file("nested.json", R"({"webBase": {"x": 1}})");
    struct Case {
        const char* what;
        Env env;
        platform::ConfigFlags flags;
        const char* errorHas;
        const char* webBase;
        const char* relayHost;
    };
    const Case cases[] = {
        {"a file that is not JSON",
         {{"KVIZ_WEB", "http://env/"}},
         {broken, {}, {}, {}},
         "broken.json",
         "http://env/",
         "127.0.0.1"},
        {"a value that is an object",
         {},
         {nested, {}, {}, {}},
         "webBase",
         "http://127.0.0.1:7480/",
         "127.0.0.1"},
        {"a file that is not there",
         {},
         {(dir_ / "none.json").string(), {}, {}, {}},
         "none.json",
         "http://127.0.0.1:7480/",
         "127.0.0.1"},
        {"a relay without a port",
         {{"KVIZ_RELAY", "relayhost"}},
         {},
         "KVIZ_RELAY",
         "http://127.0.0.1:7480/",
         "127.0.0.1"},
        {"a relay port out of range",
         {},
         {{}, {}, std::string("h:70000"), {}},
         "--relay",
         "http://127.0.0.1:7480/",
         "127.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto loaded = platform::loadConfig(c.flags, fake(c.env));
        // This has to be an ASSERT, since the next line reads errors[0].
        ASSERT_EQ(loaded.errors.size(), 1u);
        // The message must name the culprit in the user's terms: the file, the key, the variable
        // or the flag.
        EXPECT_NE(loaded.errors[0].find(c.errorHas), std::string::npos) << loaded.errors[0];
        EXPECT_EQ(loaded.config.getString("webBase"), c.webBase);
        EXPECT_EQ(loaded.config.getString("relayHost"), c.relayHost);
        EXPECT_EQ(loaded.config.getString("relayPort"), "7411");
    }
}

// Ports run from 1 to 65535. An IPv6 host needs brackets, which are stripped from the result,
// because in ::1:7411 nothing marks where the address ends and the port begins.
TEST(HostPort, ParsesHostAndPortOrRefuses) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        int port;
    };
    const Case cases[] = {
        {"127.0.0.1:7411", true, "127.0.0.1", 7411},
        {"localhost:1", true, "localhost", 1},
        {"[::1]:65535", true, "::1", 65535},
        {"h:0", false, "", 0},
        {"h:65536", false, "", 0},
        {"h:", false, "", 0},
        {":7411", false, "", 0},
        {"h:74x", false, "", 0},
        {"::1:7411", false, "", 0},
        {"h", false, "", 0},
        {"[::1]7411", false, "", 0},
        {"h:-5", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto hp = platform::parseHostPort(c.text);
        ASSERT_EQ(hp.has_value(), c.ok);
        // A refused text has no value to look into; the host and port columns of those rows are
        // just fillers.
        if (hp) {
            EXPECT_EQ(hp->host, c.host);
            EXPECT_EQ(hp->port, c.port);
        }
    }
}

TEST(ConfigValues, NumbersAndFlagsFromJsonReadAsText) {
    platform::Config c;
    // mergeJson() returns nullopt on success and an error text otherwise. Scalars are kept as
    // text, so true reads back as "1".
    ASSERT_EQ(c.mergeJson(R"({"a": 5, "b": true, "c": "x", "d": -12})"), std::nullopt);
    EXPECT_EQ(c.getString("a"), "5");
    EXPECT_EQ(c.getString("b"), "1");
    EXPECT_EQ(c.getInt("d"), -12);
    // Text that is no number gives the caller's fallback, just as a missing key does.
    EXPECT_EQ(c.getInt("c", 42), 42);
    EXPECT_EQ(c.getInt("missing", 7), 7);
    EXPECT_TRUE(c.mergeJson("[1, 2]").has_value());
    // The key e is fine by itself, but the array under f refuses the whole object, so a caller
    // never ends up with half a document merged.
    EXPECT_TRUE(c.mergeJson(R"({"e": 1, "f": [1]})").has_value());
    EXPECT_FALSE(c.has("e"));  // a refused object changes nothing
}

// The JSON library throws by default when it dumps a string that is not UTF-8, so toJson() has to
// deal with such bytes itself. The samples are a byte that UTF-8 never uses, a lead byte with
// nothing after it, and an encoded surrogate half.
TEST(ConfigValues, TextThatIsNotUtf8StillMakesAJsonDocument) {
    // Flags and environment come from outside: their bytes need not be UTF-8.
    for (const std::string bad : {"http://\xFF/", "\xC3", "ok\xED\xA0\x80"}) {
        platform::Config c;
        c.set("webBase", bad);
        c.set("relayPort", "7001");
        std::string text;
        ASSERT_NO_THROW(text = platform::toJson(c));
        // With exceptions switched off, a parse failure comes back as a discarded value that the
        // next line can check.
        const auto back = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(back.is_discarded()) << text;
        // The port was set as text but must leave as a JSON number: value() with an int default
        // throws on a string.
        EXPECT_EQ(back.value("relayPort", 0), 7001);
    }
}

}  // namespace

// Without a configured id, one of 15 decimal digits is derived from the machine id. It has to be
// repeatable, or a player would become somebody else at the next start, and it has to differ
// between the two machines used here.
TEST(DesktopServices, TheSocialIdentityIsTheConfiguredOneOrThisMachinesOwn) {
    platform::Config c;
    const auto a = app::socialIdentity(c, "0f3a9c1d2e4b5a6978877665544332211");
    const auto b = app::socialIdentity(c, "ffffffffffffffffffffffffffffffff");
    for (const auto& i : {a, b}) {
        EXPECT_EQ(i.id.size(), 15u) << i.id;
        EXPECT_EQ(i.id.find_first_not_of("0123456789"), std::string::npos) << i.id;
        EXPECT_EQ(i.firstName, "Igrač");
    }
    EXPECT_NE(a.id, b.id) << "two machines are two players";
    EXPECT_EQ(app::socialIdentity(c, "0f3a9c1d2e4b5a6978877665544332211").id, a.id)
        << "and stay who they are";
    // Configured values win over the derived ones, even for a machine id that has already been
    // given an identity above.
    c.set("socialId", "100004598123456");
    c.set("socialFirstName", "Amra");
    const auto configured = app::socialIdentity(c, "0f3a9c1d2e4b5a6978877665544332211");
    EXPECT_EQ(configured.id, "100004598123456");
    EXPECT_EQ(configured.firstName, "Amra");
}
