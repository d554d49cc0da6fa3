/*
 * Runs the relay as a child process and learns about it from what it writes to stderr. A reader
 * thread appends that text to output_, which it shares with the callers under mutex_. The
 * constructor waits there for the listening line to get the port, and counter() sends a signal and
 * waits for the line that answers it.
 */
#include "tests/server/relay/relay_process.hpp"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/server_start.hpp"

namespace relaytest {

std::string relayBinary() {
    return std::string(KVIZ_BIN_DIR) + "/kviz-relay";
}

RelayProcess::RelayProcess(std::vector<std::string> extraArgs) {
    test_support::ChildProcess::Options o;
    // Port 0 lets the system pick a free port, so relays running side by side do not collide.
    o.args = {relayBinary(), "--port", "0", "--bind", "127.0.0.1"};
    o.args.insert(o.args.end(), extraArgs.begin(), extraArgs.end());
    o.err = test_support::ChildProcess::Stream::Pipe;
    if (!process_.start(std::move(o))) return;
    stderrFd_ = process_.releaseErr();
    // Reads on until the pipe ends, since a full pipe would block the relay when it writes.
    reader_ = std::thread([this] {
        char buf[4096];
        for (;;) {
            const ssize_t n = read(stderrFd_, buf, sizeof buf);
            if (n <= 0) break;
            std::lock_guard lock(mutex_);
            output_.append(buf, static_cast<std::size_t>(n));
        }
    });
    const auto at = waitForOutput("listening on ");
    if (at == std::string::npos) return;
    // The line can arrive in pieces; without its end the port might be cut short.
    const auto lineEnd = waitForOutput("\n", at);
    const std::string text = output();
    const std::string line = text.substr(at, lineEnd == std::string::npos ? std::string::npos : lineEnd - at);
    port_ = static_cast<unsigned short>(test_support::portAfterLastColon(line));
}

RelayProcess::~RelayProcess() {
    // The relay has to end first: that closes the pipe, and only then does the reader leave its
    // loop.
    process_.terminate();
    if (reader_.joinable()) reader_.join();
    if (stderrFd_ >= 0) close(stderrFd_);
}

void RelayProcess::signal(int sig) const {
    process_.signal(sig);
}

std::string RelayProcess::output() {
    std::lock_guard lock(mutex_);
    return output_;
}

std::size_t RelayProcess::waitForOutput(const std::string& text, std::size_t from,
                                        std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (from <= output_.size()) {
                const auto at = output_.find(text, from);
                if (at != std::string::npos) return at;
            }
        }
        if (std::chrono::steady_clock::now() > deadline) return std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

int RelayProcess::waitForExit(std::chrono::milliseconds timeout) {
    return process_.wait(timeout);
}

long RelayProcess::counter(const std::string& name) {
    // Taken before the signal, so that the line of an earlier call is not found again.
    const std::size_t from = output().size();
    signal(SIGUSR1);
    const auto at = waitForOutput("kviz-relay counters:", from);
    if (at == std::string::npos) return -1;
    const auto lineEnd = waitForOutput("\n", at);
    if (lineEnd == std::string::npos) return -1;
    const std::string line = output().substr(at, lineEnd - at);
    // The space and '=' keep a name from matching inside a longer one; they are also the 2 added
    // below to reach the digits.
    const auto key = line.find(" " + name + "=");
    if (key == std::string::npos) return -1;
    return std::strtol(line.c_str() + key + name.size() + 2, nullptr, 10);
}

}  // namespace relaytest
