/*
 * Hands argument lists to app::parseOptions() and looks at the options or the error that comes
 * back. No program is started and no configuration is loaded, so this covers the reading of flags
 * by itself.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

namespace {

// A value may follow as the next argument or after an equals sign. Repeated --assets and
// --scene-alias flags add up in the order given.
TEST(Options, EveryFlagIsReadInBothForms) {
    auto p =
        app::parseOptions({"--headless", "--control", "--data", "/d", "--relay=h:7", "--web", "http://w/",
                           "--config=/c.json", "--assets", "/a1", "--assets=/a2", "--start-scene", "Proba",
                           "--sample-scene", "--first-match-scene=Parovi_multi", "--scene-alias", "A=B",
                           "--scene-alias=C_x=D_y"});
    ASSERT_FALSE(p.error) << *p.error;
    const auto& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.control);
    EXPECT_EQ(o.config.data, "/d");
    EXPECT_EQ(o.config.relay, "h:7");
    EXPECT_EQ(o.config.web, "http://w/");
    EXPECT_EQ(o.config.configFile, "/c.json");
    EXPECT_EQ(o.assets, (std::vector<std::string>{"/a1", "/a2"}));
    EXPECT_EQ(o.startScene, "Proba");
    EXPECT_TRUE(o.sampleScene);
    EXPECT_EQ(o.firstMatchScene, "Parovi_multi");
    EXPECT_EQ(o.sceneAliases, (std::vector<std::pair<std::string, std::string>>{{"A", "B"}, {"C_x", "D_y"}}));

    auto none = app::parseOptions({});
    ASSERT_FALSE(none.error);
    EXPECT_FALSE(none.options.headless);
    EXPECT_EQ(none.options.startScene, "Pocetni_meni");
    EXPECT_EQ(none.options.firstMatchScene, "");
    // An absent flag stays unset instead of becoming an empty string, which leaves the web base to
    // the environment, the file or the defaults.
    EXPECT_FALSE(none.options.config.web);
}

// An empty value counts as missing, and a relay is checked while parsing: 99999 exceeds the
// highest port, 65535. An alias needs text on both sides of its equals sign.
TEST(Options, MistakesAreReported) {
    struct Case {
        std::vector<std::string> args;
        const char* errorHas;
    };
    const Case cases[] = {
        {{"--data"}, "--data needs a value"},  {{"--web="}, "--web needs a value"},
        {{"--relay", "nocolon"}, "HOST:PORT"}, {{"--relay=h:99999"}, "HOST:PORT"},
        {{"--fast"}, "unknown option --fast"}, {{"extra"}, "unknown option extra"},
        {{"--scene-alias", "AB"}, "FROM=TO"},  {{"--scene-alias", "=B"}, "FROM=TO"},
        {{"--scene-alias=A="}, "FROM=TO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        auto p = app::parseOptions(c.args);
        // Must stop the test here, because the next line reads through the optional.
        ASSERT_TRUE(p.error);
        EXPECT_NE(p.error->find(c.errorHas), std::string::npos) << *p.error;
    }
    EXPECT_TRUE(app::parseOptions({"--help"}).options.help);
    EXPECT_TRUE(app::parseOptions({"--version"}).options.version);
}

}  // namespace
