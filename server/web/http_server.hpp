#pragma once

#include <memory>
#include <string>

#include "server/web/backend.hpp"

namespace httplib {
class Server;
}

namespace web {

// The game's endpoints over HTTP. Every GET is routed from the raw request target, so each
// value is percent-decoded exactly once, here.
class HttpServer {
public:
    static constexpr const char* kProbeMarker = "kviz-provjera-veze";
    static constexpr std::size_t kMaxBodyBytes = 1024 * 1024;

    HttpServer(Backend& backend, int threads);
    ~HttpServer();

    // The port bound (the free one chosen for port 0), or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(); false when the server could not run.
    bool run();
    void stop();

private:
    void route(const std::string& rawTarget, Reply& reply);

    Backend& backend_;
    std::unique_ptr<httplib::Server> server_;
};

}  // namespace web
