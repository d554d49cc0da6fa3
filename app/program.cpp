#include "app/program.hpp"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "app/control_protocol.hpp"
#include "app/desktop_services.hpp"
#include "app/scene_registry.hpp"
#include "net/Multiplayer.hpp"
#include "platform/config/config.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/headless_backend.hpp"
#include "platform/http/http_client.hpp"
#include "platform/sdl/offscreen_renderer.hpp"
#include "platform/sdl/sdl_mixer_audio.hpp"
#include "platform/sdl/sdl_window_backend.hpp"
#include "platform/settings/settings_store.hpp"
#include "platform/settings/sqlite_settings_store.hpp"
#include "services/WebGet.hpp"

namespace app {

namespace {

std::atomic<bool> gStop{false};

extern "C" void onSignal(int) {
    gStop = true;
}

// The channel the control replies go to: the original stdout.
FILE* gReplies = stdout;

// Under --control stdout carries only replies: anything else the program prints there (a share
// text, a library's chatter) is sent to stderr instead.
void takeStdoutForReplies() {
    std::fflush(stdout);
    int fd = ::dup(STDOUT_FILENO);
    if (fd < 0) return;
    FILE* f = ::fdopen(fd, "w");
    if (!f) {
        ::close(fd);
        return;
    }
    if (::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        std::fclose(f);
        return;
    }
    gReplies = f;
}

void reply(const std::string& line) {
    std::fputs(line.c_str(), gReplies);
    std::fputc('\n', gReplies);
    std::fflush(gReplies);
}

void openSettings(const std::string& dataDir) {
    auto opened = platform::SqliteSettingsStore::open(dataDir);
    if (opened.setAside)
        engine::logError("the settings file was damaged and was moved to " + *opened.setAside);
    if (!opened.store) {
        engine::logError("settings cannot be stored in " + dataDir + ": " + opened.error +
                         "; they last only while the program runs");
        return;
    }
    platform::setSettings(std::move(opened.store));
}

std::unique_ptr<engine::Backend> makeBackend(const Options& o, const std::string& dataDir) {
    // Sprites are looked up in the same folders as every other asset, wherever the program starts.
    platform::sdl::setDefaultAssetDirs(engine::assetFolders());
    if (!o.headless) {
        platform::sdl::WindowOptions w;
        w.draw.assetDirs = engine::assetFolders();
        w.dataDir = dataDir;
        std::string error;
        if (auto b = platform::sdl::makeSdlWindowBackend(w, &error)) return b;
        engine::logError("no window (" + error + "); running headless");
    }
    return std::make_unique<engine::HeadlessBackend>(
        [](const engine::DrawList& items, const std::string& path) {
            return platform::sdl::renderToPng(items, path);
        });
}

// Lines from stdin, read on their own thread so that a window keeps running meanwhile. The thread
// waits on stdin until the process ends, so it may outlive the reader: what it fills is shared.
class LineReader {
public:
    LineReader() : state_(std::make_shared<State>()) {
        std::thread([state = state_] {
            std::string line;
            while (std::getline(std::cin, line)) {
                std::lock_guard lock(state->mutex);
                state->lines.push_back(line);
            }
            std::lock_guard lock(state->mutex);
            state->closed = true;
        }).detach();
    }
    // Takes the next line; false when none is waiting.
    bool next(std::string& line, bool& closed) {
        std::lock_guard lock(state_->mutex);
        closed = state_->closed && state_->lines.empty();
        if (state_->lines.empty()) return false;
        line = std::move(state_->lines.front());
        state_->lines.pop_front();
        return true;
    }

private:
    struct State {
        std::mutex mutex;
        std::deque<std::string> lines;
        bool closed = false;
    };
    std::shared_ptr<State> state_;
};

// Headless automation: time moves only when a command says so. The first frame has run (the
// first scene has started) before the first command is read.
int runStepped() {
    engine::stepFrame();
    ControlSession session(false);
    std::string line;
    while (!gStop && std::getline(std::cin, line)) {
        reply(session.handle(line));
        // The exit dialog's "yes" ends the program here as it ends the window.
        if (session.quitRequested() || engine::quitRequested()) return 0;
    }
    return 0;
}

// A window (or headless without automation): frames in real time at the target frame rate.
int runLive(bool control) {
    using Clock = std::chrono::steady_clock;
    std::unique_ptr<LineReader> reader;
    if (control) reader = std::make_unique<LineReader>();
    ControlSession session(true);
    auto last = Clock::now();
    auto nextFrame = last;
    while (!gStop && !engine::quitRequested()) {
        if (reader && !session.waiting()) {
            std::string line;
            bool closed = false;
            while (!session.waiting() && reader->next(line, closed)) {
                std::string r = session.handle(line);
                if (!r.empty()) reply(r);
                if (session.quitRequested()) return 0;
            }
        }
        auto now = Clock::now();
        if (now < nextFrame) {
            std::this_thread::sleep_for(
                std::min<Clock::duration>(nextFrame - now, std::chrono::milliseconds(5)));
            continue;
        }
        double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        bool wasPaused = engine::appPaused();
        engine::runFrame(elapsed);
        if (!wasPaused && !engine::appPaused()) {
            if (std::string r = session.frameRan(); !r.empty()) reply(r);
        }
        auto step =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(engine::frameTime()));
        nextFrame += step;
        if (nextFrame < now) nextFrame = now + step;  // fell behind: do not rush to catch up
    }
    return 0;
}

}  // namespace

int runProgram(const Options& o) {
    // Without SA_RESTART, so a stop also ends a read of stdin that is waiting for the next command.
    struct sigaction stop {};
    stop.sa_handler = onSignal;
    sigemptyset(&stop.sa_mask);
    stop.sa_flags = 0;
    ::sigaction(SIGINT, &stop, nullptr);
    ::sigaction(SIGTERM, &stop, nullptr);
    if (o.control) takeStdoutForReplies();
    for (auto it = o.assets.rbegin(); it != o.assets.rend(); ++it) engine::addAssetFolderFront(*it);

    auto loaded = platform::loadConfig(o.config);
    for (const auto& e : loaded.errors) engine::logError("configuration: " + e);
    const std::string dataDir = loaded.config.getString("dataDir");
    platform::setConfig(loaded.config);

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    openSettings(dataDir);
    installDesktopServices();
    PostaviWebPumpu();

    registerScenes();
    if (o.sampleScene) registerSampleScene();
    for (const auto& [from, to] : o.sceneAliases)
        engine::registerScene(from, [to] { engine::loadScene(to); });
    // A test of a later match game pairs two programs and starts that game at once.
    if (!o.firstMatchScene.empty()) Multiplayer::prvaIgraMeca = o.firstMatchScene;

    std::unique_ptr<engine::Backend> backend = makeBackend(o, dataDir);
    engine::setBackend(backend.get());
    if (backend->hasWindow()) {
        platform::sdl::AudioOptions audio;
        audio.assetDirs = engine::assetFolders();
        platform::sdl::installSdlAudio(audio);
    }

    if (!engine::loadSceneNow(o.startScene)) {
        engine::logError("no scene could be loaded; the program runs with an empty scene");
    }

    int code = (o.control && !backend->hasWindow()) ? runStepped() : runLive(o.control);
    engine::resetEngine();
    engine::setBackend(nullptr);
    return code;
}

}  // namespace app
