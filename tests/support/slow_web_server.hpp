#pragma once
// A web server on a free loopback port that notes every request as it arrives and answers "OK"
// only after a delay, as a busy backend does. It runs on its own thread for one test.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

class SlowWebServer {
public:
    explicit SlowWebServer(std::chrono::milliseconds delay);
    ~SlowWebServer();
    SlowWebServer(const SlowWebServer&) = delete;
    SlowWebServer& operator=(const SlowWebServer&) = delete;

    // "http://127.0.0.1:<port>/"
    std::string base() const;
    // Every request target ("/name.php?query") that has arrived so far.
    std::vector<std::string> requests() const;
    // True when some arrived request target contains every one of the parts.
    bool received(const std::vector<std::string>& parts) const;
    // Requests answered in full.
    int answered() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace test_support
