#include <filesystem>
#include <fstream>

#include "engine_fixture.hpp"
#include "tests/platform/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

class LayoutTest : public EngineTest {
protected:
    void SetUp() override {
        // The base SetUp saves and empties the asset folders, so it must run before the temporary
        // one is set; its TearDown puts the saved folders back.
        EngineTest::SetUp();
        fs::create_directories(dir_ / "scenes");
        engine::setAssetFolders({dir_.str()});
    }
    void TearDown() override { EngineTest::TearDown(); }
    void writeScene(const std::string& name, const std::string& json) {
        // The stream is a temporary, so it is closed and the text is on disk by the end of this
        // statement, before a test loads the scene.
        std::ofstream(dir_ / "scenes" / (name + ".json")) << json;
    }

    test_support::TempDir dir_{"kviz-layout"};
};

TEST_F(LayoutTest, ASceneFileBuildsTheTreeWithEveryPart) {
    writeScene("Proba", R"({"objects": [
      {"name": "Canvas", "canvas": {"sortOrder": 2}, "size": [1080, 1920],
       "image": {"sprite": "", "color": "#1A2B4C", "cornerRadius": 12, "raycastTarget": false},
       "children": [
         {"name": "Naslov", "position": [0, 700], "size": [900, 120],
          "text": {"text": "Kviz\nnovi", "fontSize": 80, "color": [255, 255, 255], "align": "left", "bold": true,
                   "wrap": false}},
         {"name": "Igraj", "position": [-100, 300.5], "size": [700, 160], "scale": 0.5,
          "image": {"sprite": "dugme", "color": "#FFFFFF80", "opacity": 0.5},
          "button": {"interactable": false},
          "children": [{"name": "IgrajTxt", "text": "Igraj"}]},
         {"name": "Muzika", "toggle": {"isOn": true, "graphic": "Kvacica"},
          "children": [{"name": "Kvacica", "image": {"sprite": "kvacica"}}]},
         {"name": "Izlazak", "active": false, "modal": {"back": "IzlazakNE"}},
         {"name": "Poruka", "modal": true},
         {"name": "Avatar", "rawImage": {"color": [10, 20, 30, 40]}}
       ]},
      {"name": "Zvuk", "persistent": true}
    ]})");
    bool setupSawLayout = false;
    engine::registerScene("Proba", [&] { setupSawLayout = engine::find("Naslov") != nullptr; });
    ASSERT_TRUE(engine::loadSceneNow("Proba"));
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(setupSawLayout);

    engine::Object* canvas = engine::find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->canvasPart()->sortOrder, 2);
    EXPECT_EQ(canvas->image().color, (engine::Color{0x1A, 0x2B, 0x4C, 255}));
    EXPECT_FALSE(canvas->image().raycastTarget);
    EXPECT_EQ(canvas->image().cornerRadius, 12);

    engine::Object* title = engine::find("Naslov");
    EXPECT_EQ(title->parent(), canvas);
    EXPECT_EQ(title->text().str(), "Kviz\nnovi");
    EXPECT_EQ(title->text().fontSize, 80);
    EXPECT_EQ(title->text().align, engine::TextAlign::Left);
    EXPECT_TRUE(title->text().bold);
    EXPECT_FALSE(title->text().wrap);
    EXPECT_EQ(title->position(), (engine::Vec2{0, 700}));

    engine::Object* play = engine::find("Igraj");
    EXPECT_EQ(play->scale(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(play->position(), (engine::Vec2{-100, 300.5f}));
    EXPECT_EQ(play->image().sprite, "dugme");
    EXPECT_EQ(play->image().color, (engine::Color{255, 255, 255, 0x80}));
    EXPECT_FALSE(play->button().interactable);
    EXPECT_EQ(engine::find("IgrajTxt")->text().str(), "Igraj");

    engine::Object* music = engine::find("Muzika");
    EXPECT_TRUE(music->toggle().isOn());
    EXPECT_EQ(music->toggle().graphic, engine::find("Kvacica"));
    EXPECT_FALSE(engine::find("Izlazak")->activeSelf());
    EXPECT_TRUE(engine::find("Izlazak")->modal());
    EXPECT_EQ(engine::find("Izlazak")->modalBack(), "IzlazakNE");
    EXPECT_TRUE(engine::find("Poruka")->modal());
    EXPECT_EQ(engine::find("Poruka")->modalBack(), "");
    EXPECT_FALSE(canvas->modal());
    EXPECT_EQ(engine::find("Avatar")->image().color, (engine::Color{10, 20, 30, 40}));
    EXPECT_TRUE(engine::isPersistent(engine::find("Zvuk")));
    EXPECT_FALSE(engine::isPersistent(canvas));
}

TEST_F(LayoutTest, BadFieldsAreSkippedAndReportedWithoutStoppingTheRest) {
    struct Case {
        const char* what;
        const char* object;  // one object's JSON; it always names itself "O"
        const char* errorHas;
    };
    const Case cases[] = {
        {"position not a pair", R"({"name": "O", "position": [1]})", "position"},
        {"size a string", R"({"name": "O", "size": "big"})", "size"},
        {"size beyond float's range", R"({"name": "O", "size": [1e39, 10]})", "size"},
        {"font size beyond float's range", R"({"name": "O", "text": {"fontSize": -1e300}})", "fontSize"},
        {"colour with a bad digit", R"({"name": "O", "image": {"color": "#GG0000"}})", "color"},
        {"colour channel out of range", R"({"name": "O", "text": {"color": [300, 0, 0]}})", "color"},
        {"unknown alignment", R"({"name": "O", "text": {"align": "middle"}})", "align"},
        {"active not a flag", R"({"name": "O", "active": "yes"})", "active"},
        {"children not a list", R"({"name": "O", "children": {}})", "children"},
        {"persistent child", R"({"name": "P", "children": [{"name": "O", "persistent": true}]})",
         "persistent"},
        {"modal a number", R"({"name": "O", "modal": 1})", "modal"},
        {"graphic that is not a child", R"({"name": "O", "toggle": {"graphic": "Nema"}})", "Nema"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::resetEngine();
        errors.clear();
        auto result =
            engine::loadLayout(std::string(R"({"objects": [)") + c.object + R"(, {"name": "After"}]})");
        ASSERT_TRUE(result.has_value());
        EXPECT_NE(result->find(c.errorHas), std::string::npos) << *result;
        EXPECT_NE(engine::find("O"), nullptr);
        EXPECT_NE(engine::find("After"), nullptr);
    }
}

TEST_F(LayoutTest, AFileThatIsNotJsonCreatesNothingAndTheSceneStillLoads) {
    // Some of these are cut off or blank, while the last two are valid JSON of the wrong shape.
    // They all end the same way: no objects, one logged error, and a setup that still runs.
    for (const char* text : {"{\"objects\": [", "", "[1, 2", "{\"objects\": 5}", "\"just text\""}) {
        SCOPED_TRACE(text);
        engine::resetEngine();
        errors.clear();
        writeScene("Slomljena", text);
        bool setupRan = false;
        // Registered again in each round because the callback refers to that round's own flag.
        engine::registerScene("Slomljena", [&] { setupRan = true; });
        EXPECT_TRUE(engine::loadSceneNow("Slomljena"));
        EXPECT_TRUE(setupRan);
        EXPECT_TRUE(engine::roots().empty());
        EXPECT_EQ(errors.size(), 1u);
    }
}

TEST_F(LayoutTest, AbsurdlyDeepNestingIsCutOffInsteadOfOverflowingTheStack) {
    std::string text = R"({"objects": [)";
    const int depth = 5000;
    // Each round opens one object and its child list, and the next loop closes as many, so the
    // text is well-formed JSON and only its depth is at issue.
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    text += "]}";
    auto result = engine::loadLayout(text);
    ASSERT_TRUE(result.has_value());
    EXPECT_NE(result->find("64 levels"), std::string::npos);
    int levels = 0;
    // Follows the first child down from the outermost object. The upper 64 levels are kept, not
    // thrown away with the rest.
    for (engine::Object* o = engine::find("N"); o; o = o->childCount() ? o->child(0) : nullptr) ++levels;
    EXPECT_EQ(levels, 64);
}

TEST_F(LayoutTest, ASceneWithoutALayoutFileIsJustItsSetup) {
    engine::registerScene("BezFajla", [] { engine::createObject("Main Camera"); });
    ASSERT_TRUE(engine::loadSceneNow("BezFajla"));
    // A missing file is no error, unlike a file that is there but blank, which logs one in the
    // test above.
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(engine::roots().size(), 1u);
}

}  // namespace
