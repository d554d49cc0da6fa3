/*
 * Launches a server program as a child process on a free loopback port and learns that port from
 * the line the server prints. Both constructors check that the binary exists and hand its
 * arguments to spawn(), which starts the child and waits up to 15 seconds for the line. A step
 * that fails leaves its reason in failure_ and port_ not above 0, so running() stays false and
 * nothing throws. The destructor undoes the work in reverse.
 */
#include "tests/hub/menu/web_process.hpp"

#include <unistd.h>

#include <chrono>
#include <fstream>

#include "tests/support/server_start.hpp"

namespace hub_test {

std::filesystem::path WebProcess::binary() {
    return std::filesystem::path(KVIZ_BIN_DIR) / "kviz-web";
}

std::string WebProcess::keyFile() {
    return std::string(KVIZ_SOURCE_DIR) + "/assets/config/web-hash.key";
}

std::string WebProcess::key() {
    std::ifstream in(keyFile());
    std::string line;
    // A file that cannot be read leaves the line empty, and the empty() test then keeps back()
    // from being called on it.
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

WebProcess::WebProcess() {
    if (!std::filesystem::exists(binary())) {
        failure_ = "no kviz-web at " + binary().string();
        return;
    }
    char pattern[] = "/tmp/kviz-hub-web-XXXXXX";
    if (!mkdtemp(pattern)) {
        failure_ = "no temporary folder";
        return;
    }
    // Set only after mkdtemp has filled in the pattern, so the destructor removes a folder created
    // here or none.
    dir_ = pattern;
    std::filesystem::create_directories(dir_ / "slike");
    spawn({binary().string(), "--port", "0", "--bind", "127.0.0.1", "--db", (dir_ / "web.sqlite").string(),
           "--key-file", keyFile(), "--pictures", (dir_ / "slike").string()},
          false);
}

WebProcess::WebProcess(Relay relay) {
    const auto bin = std::filesystem::path(KVIZ_BIN_DIR) / "kviz-relay";
    if (!std::filesystem::exists(bin)) {
        failure_ = "no kviz-relay at " + bin.string();
        return;
    }
    spawn({bin.string(), "--port", "0", "--bind", "127.0.0.1", "--version-announce",
           std::to_string(relay.versionAnnounce)},
          true);
}

void WebProcess::spawn(std::vector<std::string> args, bool listensOnStderr) {
    // Copied before args is moved away, because the failure text still needs it.
    const std::string program = args.front();
    test_support::ChildProcess::Options o;
    o.args = std::move(args);
    (listensOnStderr ? o.err : o.out) = test_support::ChildProcess::Stream::Pipe;
    if (!process_.start(std::move(o))) {
        failure_ = "cannot start " + program;
        return;
    }
    // Each server prints a line with "127.0.0.1:<port>" once it listens. The pipe stays open (and
    // unread) until the end, so a later log line never meets a closed pipe.
    const auto line = test_support::readListeningLine(listensOnStderr ? process_.errFd() : process_.outFd(),
                                                      "127.0.0.1:", std::chrono::seconds(15));
    port_ = line.port;
    if (port_ <= 0) failure_ = "the server did not start: " + line.seen;
}

WebProcess::~WebProcess() {
    // The child goes first, since it works in the folder removed next.
    process_.terminate();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

}  // namespace hub_test
