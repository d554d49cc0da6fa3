// kviz-web: the game's web backend on an embedded SQLite database.
#include <pthread.h>
#include <signal.h>
#include <sodium.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <thread>

#include "server/web/backend.hpp"
#include "server/web/clock.hpp"
#include "server/web/http_server.hpp"
#include "server/web/options.hpp"
#include "server/web/picture_store.hpp"
#include "server/web/sqlite_store.hpp"

namespace {

// Every open connection is a descriptor: allow as many as the system lets this process have.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = web::parseOptions(argc, argv);
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    const web::Options& o = *parsed.options;
    // Signals go to one waiting thread only, which stops the server cleanly; blocked before any
    // other thread starts, as threads inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGUSR1);  // only wakes the waiter
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);
    tzset();
    if (sodium_init() < 0) {
        std::fprintf(stderr, "kviz-web: libsodium cannot start\n");
        return 1;
    }
    auto key = web::readKeyFile(o.keyFile);
    if (!key) {
        std::fprintf(stderr, "kviz-web: cannot read the hash key from %s\n", o.keyFile.c_str());
        return 1;
    }
    std::error_code ec;
    auto dbFolder = std::filesystem::path(o.db).parent_path();
    if (!dbFolder.empty()) std::filesystem::create_directories(dbFolder, ec);
    auto store = web::SqliteStore::open(o.db);
    if (!store) return 1;
    web::PictureStore pictures(o.pictures);
    if (!pictures.prepare()) {
        std::fprintf(stderr, "kviz-web: cannot use the picture folder %s\n", o.pictures.c_str());
        return 1;
    }
    auto clock = o.clockFile.empty() ? web::systemClock() : web::fileClock(o.clockFile);
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    web::Backend backend(*store, pictures, *clock, *key, std::chrono::milliseconds(o.boardCacheMs), cores);
    raiseDescriptorLimit();

    web::HttpSettings settings;
    settings.eventThreads = o.eventThreads > 0 ? static_cast<std::size_t>(o.eventThreads) : cores;
    settings.workers = static_cast<std::size_t>(o.threads);
    settings.limits.perAddress = o.perAddress;
    settings.limits.headerDeadline = std::chrono::milliseconds(o.headerDeadlineMs);
    web::HttpServer server(backend, settings);
    std::string bindError;
    int port = server.bind(o.bind, o.port, bindError);
    if (port < 0) {
        std::fprintf(stderr, "kviz-web: cannot listen on %s:%d: %s\n", o.bind.c_str(), o.port,
                     bindError.c_str());
        return 1;
    }
    // A signal may come before the server runs, when stopping it would do nothing yet: keep
    // asking until it has stopped.
    std::atomic<bool> stopping{false};
    std::atomic<bool> finished{false};
    std::thread waiter([&server, &stopping, &finished, stopSignals] {
        int signo = 0;
        sigwait(&stopSignals, &signo);
        if (signo == SIGUSR1) return;
        stopping = true;
        while (!finished) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    std::printf("kviz-web listening on http://%s:%d/\n", o.bind.c_str(), port);
    std::fflush(stdout);
    bool ok = server.run();
    finished = true;
    // run() also ends when listening failed; then the waiter is woken to be joined.
    if (!stopping) pthread_kill(waiter.native_handle(), SIGUSR1);
    waiter.join();
    std::fprintf(stderr, "kviz-web: stopped\n");
    return ok ? 0 : 1;
}
