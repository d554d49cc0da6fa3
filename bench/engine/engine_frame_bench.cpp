// One frame of a busy scene: 1,000 objects with texts, images and buttons, a behaviour on every
// tenth one, routines and repeats running, and the draw list built for a back end.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/headless_backend.hpp"

namespace {

// Gives a frame per-object work: start() sets up a coroutine and a repeating call, and update()
// rewrites the object's text.
class Ticker : public engine::Behaviour {
public:
    void start() override {
        startRoutine("Loop", Loop());
        invokeRepeating("Poll", 0.001, 0.2, [this] { ++polls_; });
    }
    void update() override {
        vrijeme_ -= engine::deltaTime();
        // The cast drops the fraction, so set() runs on each update but often with an unchanged
        // string.
        if (auto* t = gameObject()->textPart()) t->set(std::to_string(static_cast<int>(vrijeme_)));
    }

private:
    engine::Routine Loop() {
        // The loop has no exit of its own; the co_await is what hands control back on each pass.
        for (;;) {
            co_await engine::nextFrame();
            ++steps_;
        }
    }
    float vrijeme_ = 90;
    int steps_ = 0;
    int polls_ = 0;
};

// 1,000 objects: 10 panels of 10 rows of 10 cells.
void buildScene(int objects) {
    engine::Object* canvas = engine::createObject("Canvas");
    canvas->setSize(1080, 1920);
    canvas->image().color = engine::Color{20, 40, 80, 255};
    // The canvas counts as the first object. With 1,000, panel 0 holds Cell2 to Cell100, and panel
    // 9 stops at Cell999 with 98 cells.
    int made = 1;
    for (int p = 0; made < objects; ++p) {
        engine::Object* panel = engine::createObject("Panel" + std::to_string(p), canvas);
        panel->setPosition(0, 800.0f - 170.0f * static_cast<float>(p));
        panel->setSize(1000, 160);
        panel->image().cornerRadius = 20;
        ++made;
        for (int i = 0; i < 99 && made < objects; ++i, ++made) {
            engine::Object* cell = engine::createObject("Cell" + std::to_string(made), panel);
            cell->setPosition(-450.0f + 10.0f * static_cast<float>(i % 90), 0);
            cell->setSize(40, 40);
            cell->image().sprite = "polje";
            cell->text().set("A");
            if (i % 3 == 0) cell->button().onClick([] {});
            // Cells 10, 20 and so on up to 990 match, which makes 99 tickers for 1,000 objects.
            if (made % 10 == 0) cell->addBehaviour<Ticker>();
        }
    }
}

void BM_FrameOfAThousandObjects(benchmark::State& state) {
    engine::resetEngine();
    engine::HeadlessBackend backend;
    engine::setBackend(&backend);
    buildScene(static_cast<int>(state.range(0)));
    engine::stepFrame();  // starts the behaviours
    for (auto _ : state) {
        engine::stepFrame();
    }
    state.counters["drawItems"] = static_cast<double>(backend.lastFrame().size());
    // The back end is a local, so the engine must let go of the pointer before the function
    // returns.
    engine::setBackend(nullptr);
    engine::resetEngine();
}
BENCHMARK(BM_FrameOfAThousandObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_DrawListOnly(benchmark::State& state) {
    engine::resetEngine();
    buildScene(static_cast<int>(state.range(0)));
    // No stepFrame() runs here, so the time is that of building the list alone.
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::buildDrawList());
    }
    engine::resetEngine();
}
BENCHMARK(BM_DrawListOnly)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FindByNameInAThousand(benchmark::State& state) {
    engine::resetEngine();
    buildScene(1000);
    for (auto _ : state) {
        // Cell999 is the last object buildScene(1000) creates; another count or naming scheme
        // could turn this into a timed miss.
        benchmark::DoNotOptimize(engine::find("Cell999"));
    }
    engine::resetEngine();
}
BENCHMARK(BM_FindByNameInAThousand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
