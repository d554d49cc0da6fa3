// kviz-relay: the publish/subscribe relay the game's lobby and matches go through.

#include <sys/resource.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "server/relay/counters.hpp"
#include "server/relay/options.hpp"
#include "server/relay/server.hpp"

namespace {

// Every client is a descriptor; the soft limit is often far below what the relay must hold.
void raiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    if (limit.rlim_cur < limit.rlim_max) {
        // A process may raise its soft limit up to the hard one without special rights. If that
        // fails, the relay reports it and runs with the old limit.
        limit.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) std::perror("kviz-relay: setrlimit");
    }
}

void dumpCounters(const relay::Counters& counters) {
    std::fprintf(stderr, "kviz-relay counters: %s\n", counters.summary().c_str());
    std::fflush(stderr);
}

void waitForDump(boost::asio::signal_set& signals, const relay::Counters& counters) {
    signals.async_wait([&signals, &counters](const boost::system::error_code& ec, int) {
        if (ec) return;
        dumpCounters(counters);
        waitForDump(signals, counters);
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    bool help = false;
    const auto options = relay::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error, help);
    if (help) {
        std::fputs(relay::usageText(), stdout);
        return 0;
    }
    if (!options) {
        std::fprintf(stderr, "kviz-relay: %s\n%s", error.c_str(), relay::usageText());
        return 2;
    }

    std::signal(SIGPIPE, SIG_IGN);
    raiseOpenFileLimit();

    boost::asio::io_context io(1);
    relay::Counters counters;
    relay::Server server(io, *options, counters);
    if (!server.listen(error)) {
        std::fprintf(stderr, "kviz-relay: %s\n", error.c_str());
        return 1;
    }

    boost::asio::signal_set stopSignals(io, SIGINT, SIGTERM);
    stopSignals.async_wait([&](const boost::system::error_code& ec, int) {
        if (ec) return;
        server.stop();
        io.stop();
    });
    boost::asio::signal_set dumpSignal(io, SIGUSR1);
    waitForDump(dumpSignal, counters);

    server.start();
    std::fprintf(stderr, "kviz-relay listening on %s:%u (version %d)\n", options->bind.c_str(),
                 static_cast<unsigned>(server.port()), options->versionAnnounce);
    std::fflush(stderr);

    io.run();
    dumpCounters(counters);
    return 0;
}
