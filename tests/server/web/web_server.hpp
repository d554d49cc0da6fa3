#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/child_process.hpp"

namespace webtest {

struct HttpReply {
    int status = 0;  // 0 when the request failed on the wire
    std::string contentType;
    std::string body;
};

std::string md5Hex(const std::string& text);
std::string percentEncode(const std::string& text);

// A kviz-web process on a free loopback port, with its own database, pictures and clock file in a
// fresh temporary folder. Requests go over a real socket, one connection each.
class WebServer {
public:
    static constexpr const char* kKey = "test-hash-key";

    // extraArgs go after the standard ones; tz sets the server's time zone.
    explicit WebServer(std::vector<std::string> extraArgs = {}, std::string tz = "UTC");
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    bool running() const { return process_.running(); }
    int port() const { return port_; }
    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path dbPath() const { return dir_ / "web.sqlite"; }
    std::filesystem::path picturesPath() const { return dir_ / "slike"; }

    // Starts (again) on the same files; false when it did not come up in time.
    bool start();
    // SIGKILL, no chance to clean up.
    void kill();
    // SIGTERM; the exit status, or -1 when it did not exit in time.
    int terminate();

    void setClock(std::int64_t seconds);

    // Sends the bytes and reads the reply; waits at most `waitMs` for each piece of it.
    HttpReply raw(const std::string& request, int waitMs = 10000);
    HttpReply get(const std::string& target);
    // GET "/<endpoint>.php?" with the parameters in order (values percent-encoded) and the hash
    // parameter last: MD5 of the hashed parameters' values, in the order given, and the key.
    HttpReply call(const std::string& endpoint,
                   const std::vector<std::pair<std::string, std::string>>& params,
                   const std::string& hashName, const std::vector<std::string>& hashed);
    HttpReply postMultipart(const std::string& target,
                            const std::vector<std::pair<std::string, std::string>>& fields,
                            const std::string& fileField, const std::string& fileName,
                            const std::string& content);

    std::string log() const;

private:
    std::vector<std::string> extraArgs_;
    std::string tz_;
    std::filesystem::path dir_;
    test_support::ChildProcess process_;
    int port_ = 0;
};

// Shortcuts for the calls most tests make; each returns the reply body.
class Game {
public:
    explicit Game(WebServer& s) : s_(s) {}

    static std::string sif(const std::string& password) { return md5Hex(password + WebServer::kKey); }

    std::string deviceCheck(const std::string& dev);
    std::string createAccount(const std::string& id, const std::string& password, const std::string& dev);
    std::string login(const std::string& id, const std::string& password);
    std::string start(const std::string& id, const std::string& c);
    std::string seriesEnd(const std::string& id, int points, bool counts);
    std::string matchEnd(const std::string& id, int points, const std::string& c, int xp, int level);
    std::string statistics(const std::string& id);
    std::string board(const std::string& id, const std::string& kind, const std::string& period);
    std::string search(const std::string& id, const std::string& text);
    std::string request(const std::string& id, const std::string& target, bool fromMatch = false);
    std::string incoming(const std::string& id);
    std::string accept(const std::string& id, const std::string& from);
    std::string decline(const std::string& id, const std::string& from);
    std::string friends(const std::string& id);
    std::string unfriend(const std::string& id, const std::string& other);
    std::string block(const std::string& id, const std::string& other);
    std::string unblock(const std::string& id, const std::string& other);
    std::string blockList(const std::string& id);

    // Account with a device of its own, created and checked.
    void makeUser(const std::string& id);

private:
    WebServer& s_;
};

}  // namespace webtest
