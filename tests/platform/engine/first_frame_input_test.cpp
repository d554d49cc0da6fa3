// A control that is on screen when a tap arrives acts on it, even in the first frame of its scene
// or of its panel, when its behaviour binds the control's action in start().

#include "engine_fixture.hpp"
#include "platform/engine/driver.hpp"
#include "tests/support/taps.hpp"

namespace {

// Binds its object's button in start(), as the game boards do.
class BindsOnStart : public engine::Behaviour {
public:
    explicit BindsOnStart(std::vector<std::string>* clicks) : clicks_(clicks) {}
    void start() override {
        gameObject()->button().onClick([this] { clicks_->push_back(gameObject()->name()); });
    }

private:
    std::vector<std::string>* clicks_;
};

engine::Object* boundButton(const std::string& name, float y, std::vector<std::string>* clicks,
                            engine::Object* parent = nullptr) {
    engine::Object* o = engine::createObject(name, parent);
    o->setPosition(0, y);
    o->setSize(400, 200);
    o->image();
    o->addBehaviour<BindsOnStart>(clicks);
    return o;
}

class FirstFrameInputTest : public EngineTest {
protected:
    void tapCentreOf(const std::string& name) { test_support::tapCentreOf(driver, name); }
    std::vector<std::string> clicks;
    engine::Driver driver;
};

TEST_F(FirstFrameInputTest, ATapInTheFirstFrameOfAScenePressesAButtonBoundOnStart) {
    engine::registerScene("Tabla", [this] { boundButton("Znak", 0, &clicks); });
    ASSERT_TRUE(engine::loadSceneNow("Tabla"));
    ASSERT_TRUE(engine::find("Znak")->button().interactable);
    tapCentreOf("Znak");
    frames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"Znak"});
}

// A panel that a routine or a reply shows between two frames, tapped in the next frame.
TEST_F(FirstFrameInputTest, ATapInTheFirstFrameOfAPanelPressesItsButtons) {
    engine::Object* panel = engine::createObject("Panel");
    panel->setSize(800, 600);
    boundButton("Trazi", 0, &clicks, panel);
    panel->setActive(false);
    frames(1);

    panel->setActive(true);
    tapCentreOf("Trazi");
    frames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"Trazi"});
}

}  // namespace
