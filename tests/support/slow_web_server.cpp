/*
 * Serves GET requests from a background thread, noting each target first and holding the answer
 * back for a set delay. Handlers and the test share the Impl: its mutex guards the request list
 * and the stop flag, and a condition variable cuts the delays short. The destructor raises the
 * flag, stops the server and joins the thread, in that order.
 */
#include "tests/support/slow_web_server.hpp"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace test_support {

struct SlowWebServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    std::vector<std::string> requests;
    // Atomic, so answered() can read it without taking the mutex.
    std::atomic<int> answered{0};
};

SlowWebServer::SlowWebServer(std::chrono::milliseconds delay) : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    s.server.Get(".*", [&s, delay](const httplib::Request& req, httplib::Response& res) {
        // wait_for gives the mutex up while it waits, so other requests can be noted and
        // requests() can already see this one during its delay.
        std::unique_lock<std::mutex> lock(s.mutex);
        s.requests.push_back(req.target);
        // Waits the delay, or less when the test is over.
        s.stopping.wait_for(lock, delay, [&s] { return s.stopped; });
        res.set_content("OK", "text/plain");
        ++s.answered;
    });
    // One request per connection, so stopping never waits for an idle kept-alive one.
    s.server.set_keep_alive_max_count(1);
    // Bound before the thread starts, so the port that base() reports is known when the
    // constructor returns.
    s.port = s.server.bind_to_any_port("127.0.0.1");
    s.thread = std::thread([&s] { s.server.listen_after_bind(); });
    // Returns to the test once the server is running, or after 10 s if it does not get that far.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!s.server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

SlowWebServer::~SlowWebServer() {
    {
        // The flag changes under the mutex so that a handler cannot miss the wake-up between
        // testing the flag and going to sleep.
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopped = true;
    }
    impl_->stopping.notify_all();
    impl_->server.stop();
    // A thread must be joined before it is destroyed, and the handlers use the Impl until then.
    impl_->thread.join();
}

std::string SlowWebServer::base() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + "/";
}

std::vector<std::string> SlowWebServer::requests() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->requests;
}

bool SlowWebServer::received(const std::vector<std::string>& parts) const {
    // Works on a copy, so the search does not hold up arriving requests. With no parts, one
    // request of any kind is enough for true.
    const auto all = requests();
    return std::any_of(all.begin(), all.end(), [&](const std::string& r) {
        return std::all_of(parts.begin(), parts.end(),
                           [&](const std::string& p) { return r.find(p) != std::string::npos; });
    });
}

int SlowWebServer::answered() const {
    return impl_->answered;
}

}  // namespace test_support
