#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "server/web/backend.hpp"
#include "server/web/http_limits.hpp"

namespace web {

struct HttpSettings {
    std::size_t eventThreads = 1;  // event loops, each serving its share of the connections
    std::size_t workers = 128;     // threads for the requests that wait on a commit, hash or search
    HttpLimits limits;
};

// The game's endpoints over HTTP/1.1 on event loops (Boost.Beast on Asio).
class HttpServer {
public:
    HttpServer(Backend& backend, const HttpSettings& settings);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // The port bound (the free one chosen for port 0), or -1 with the reason in `error`. A port
    // another process listens on is refused, never shared.
    int bind(const std::string& host, int port, std::string& error);
    // Serves until stop(); false when the server could not run.
    bool run();
    // May be called from any thread, any number of times.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace web
