// "Proba": a tiny scene for driving the program from tests. It counts clicks, finishes a
// one-second routine, shows a panel on the back key and tells whether the app is paused.

#include <cstdio>
#include <iostream>

#include "app/scene_registry.hpp"
#include "platform/config/config.hpp"
#include "platform/engine/engine.hpp"

namespace app {

namespace {

class ProbaScena : public engine::Behaviour {
public:
    void start() override {
        brojac_ = engine::find("Brojac");
        izlazak_ = engine::find("Izlazak");
        if (auto* d = engine::find("Dugme")) {
            d->button().onClick([this] {
                ++klikovi_;
                if (brojac_) brojac_->text().set(std::to_string(klikovi_));
            });
        }
        if (auto* d = engine::find("Dalje")) d->button().onClick([] { engine::loadScene("Proba2"); });
        // Writes to stdout the way a share stand-in does; the control channel must stay clean.
        if (auto* d = engine::find("Ispis")) {
            d->button().onClick([] {
                std::cout << "podijeljeno" << std::endl;
                std::printf("podijeljeno\n");
            });
        }
        startRoutine("Status", Status());
        // What a scene sees of the configuration (flags and environment included).
        if (auto* a = engine::find("Adresa")) {
            const auto& c = platform::config();
            a->text().set(c.getString("webBase") + "|" + c.getString("relayHost") + ":" +
                          c.getString("relayPort"));
        }
    }
    void update() override {
        if (engine::backKeyPressed() && izlazak_ && !izlazak_->activeSelf()) izlazak_->setActive(true);
    }
    void onPause(bool paused) override {
        if (auto* p = engine::find("Pauza")) p->text().set(paused ? "da" : "ne");
    }

private:
    engine::Routine Status() {
        co_await engine::seconds(1);
        if (auto* s = engine::find("Status")) s->text().set("gotovo");
    }

    engine::Object* brojac_ = nullptr;
    engine::Object* izlazak_ = nullptr;
    int klikovi_ = 0;
};

void setUp() {
    engine::Object* camera = engine::find("Main Camera");
    if (!camera) camera = engine::createObject("Main Camera");
    camera->addBehaviour<ProbaScena>();
}

}  // namespace

void registerSampleScene() {
    engine::registerScene("Proba", setUp);
    engine::registerScene("Proba2", [] { engine::createObject("Druga")->text().set("druga"); });
}

}  // namespace app
