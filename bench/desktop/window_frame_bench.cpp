// CPU time of one frame of the program's window without a GPU: the hub scene in a 1080x1920
// window drawn by SDL's software renderer (dummy video driver, so no display is needed).
//   BM_StillHub        the logged-out menu with nothing changing
//   BM_HubClockText    one small text changes every frame (a clock)
//   BM_HubDialogToggle a dialog over the menu opens and closes every frame

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/scene_registry.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/silent_audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/http/http_client.hpp"
#include "platform/http/scripted_http_client.hpp"
#include "platform/sdl/sdl_window_backend.hpp"
#include "platform/settings/memory_settings_store.hpp"
#include "platform/settings/settings_store.hpp"
#include "services/Konfiguracija.hpp"

namespace {

// The window and the hub stay for the whole program: opening them is not what is measured.
struct Hub {
    std::unique_ptr<engine::Backend> window;
    bool ready = false;

    Hub() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);  // another renderer: set it outside
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::addAssetFolderFront(KVIZ_ASSETS_DIR);
        platform::setSettings(std::make_unique<platform::MemorySettingsStore>());
        platform::setHttp(std::make_unique<platform::ScriptedHttpClient>());
        platform::setAudio(std::make_unique<platform::SilentAudio>());
        Konfiguracija::Vrijednosti v;
        v.webBase = "http://127.0.0.1:9/";
        v.hashKey = "bench-key";
        v.relayHost = "127.0.0.1";
        v.relayPort = 9;
        v.cipherPassPhrase = "bench-pass-phrase";
        Konfiguracija::Primijeni(v);

        platform::sdl::WindowOptions options;
        options.size = {1080, 1920};
        options.draw.assetDirs = engine::assetFolders();
        std::string error;
        window = platform::sdl::makeSdlWindowBackend(options, &error);
        if (!window) {
            std::fprintf(stderr, "no window: %s\n", error.c_str());
            return;
        }
        engine::setBackend(window.get());
        app::registerScenes();
        ready = engine::loadSceneNow("Pocetni_meni");
        // Lets the start-up settle: the hub's first requests fail and its panels come to rest.
        for (int i = 0; i < 120; ++i) engine::stepFrame();
    }
};

Hub& hub() {
    static Hub h;
    return h;
}

void BM_StillHub(benchmark::State& state) {
    if (!hub().ready) return state.SkipWithError("the hub did not open in a window");
    for (auto _ : state) engine::stepFrame();
    state.counters["drawItems"] = static_cast<double>(engine::buildDrawList().size());
    state.counters["paused"] = engine::appPaused() ? 1 : 0;
    state.counters["scene"] = engine::currentSceneName() == "Pocetni_meni" ? 1 : 0;
}
BENCHMARK(BM_StillHub)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HubClockText(benchmark::State& state) {
    if (!hub().ready) return state.SkipWithError("the hub did not open in a window");
    engine::Object* canvas = engine::find("Canvas");
    engine::Object* clock = engine::createObject("BenchClock", canvas);
    clock->setPosition(0, 880);
    clock->setSize(300, 80);
    clock->text().fontSize = 48;
    int n = 0;
    for (auto _ : state) {
        clock->text().set(std::to_string(n++ % 100));
        engine::stepFrame();
    }
    engine::destroy(clock);
    engine::stepFrame();
}
BENCHMARK(BM_HubClockText)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HubDialogToggle(benchmark::State& state) {
    if (!hub().ready) return state.SkipWithError("the hub did not open in a window");
    engine::Object* dialog = engine::find("Izlazak");
    if (!dialog) return state.SkipWithError("no exit dialog in the hub");
    bool shown = false;
    for (auto _ : state) {
        shown = !shown;
        dialog->setActive(shown);
        engine::stepFrame();
    }
    dialog->setActive(false);
    engine::stepFrame();
}
BENCHMARK(BM_HubDialogToggle)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
