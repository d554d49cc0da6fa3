#include "server/web/http_server.hpp"

#include <httplib.h>

#include <chrono>

#include "server/web/request_log.hpp"

namespace web {

namespace {

thread_local std::chrono::steady_clock::time_point requestStart;

Reply status(int code, std::string body) {
    Reply r;
    r.status = code;
    r.body = std::move(body);
    return r;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}
bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// "/name.php" with a plain ASCII name; the name without ".php".
std::optional<std::string_view> phpName(std::string_view path) {
    if (path.size() < 6 || path[0] != '/' || !endsWith(path, ".php")) return std::nullopt;
    std::string_view name = path.substr(1, path.size() - 5);
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return std::nullopt;
    return name;
}

void send(const Reply& reply, httplib::Response& res) {
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType);
}

}  // namespace

HttpServer::HttpServer(Backend& backend, int threads)
    : backend_(backend), server_(std::make_unique<httplib::Server>()) {
    auto& s = *server_;
    // Without no-delay every small reply waits for the peer's delayed acknowledgement.
    s.set_tcp_nodelay(true);
    // A kept-alive connection holds one worker, so the pool is sized for the connections expected.
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    s.set_keep_alive_max_count(100000);
    s.set_payload_max_length(kMaxBodyBytes);
    s.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                          requestStart);
        logRequest(req.remote_addr, req.method, req.target, res.status, res.body.size(), took);
    });
    s.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        try {
            route(req.target, reply);
        } catch (...) {
            reply = status(500, replies::kError);
        }
        send(reply, res);
    });
    s.Post("/slikaSnimi.php", [this](const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        try {
            if (!req.is_multipart_form_data() || !req.has_file("file") || req.files.count("file") != 1)
                reply = text(replies::kError);
            else {
                auto file = req.get_file_value("file");
                reply = backend_.uploadPicture(file.filename, file.content);
            }
        } catch (...) {
            reply = status(500, replies::kError);
        }
        send(reply, res);
    });
}

HttpServer::~HttpServer() = default;

void HttpServer::route(const std::string& rawTarget, Reply& reply) {
    Target target = splitTarget(rawTarget);
    std::string_view path = target.path;
    if (path == "/provjera") {
        reply = text(std::string(kProbeMarker) + "\n");
        return;
    }
    if (auto name = phpName(path)) {
        auto params = parseQuery(target.query);
        if (!params) {
            reply = text(replies::kError);
            return;
        }
        if (auto r = backend_.call(*name, *params)) {
            reply = std::move(*r);
            return;
        }
        reply = status(404, replies::kError);
        return;
    }
    constexpr std::string_view pictures = "/slike/";
    if (startsWith(path, pictures) && endsWith(path, ".jpg") && path.size() > pictures.size() + 4) {
        auto id = percentDecode(path.substr(pictures.size(), path.size() - pictures.size() - 4), false);
        if (!id) {
            reply = status(404, replies::kNoPicture);
            return;
        }
        reply = backend_.picture(*id);
        return;
    }
    constexpr std::string_view unknown = "/rijeci/nepoznate/";
    constexpr std::string_view accepted = "/rijeci/prihvacene/";
    constexpr std::string_view tail = "/100";
    for (auto [prefix, kind] : {std::pair{unknown, 'n'}, std::pair{accepted, 'p'}}) {
        if (startsWith(path, prefix) && endsWith(path, tail) && path.size() >= prefix.size() + tail.size()) {
            auto word =
                percentDecode(path.substr(prefix.size(), path.size() - prefix.size() - tail.size()), false);
            reply = word ? backend_.wordReport(kind, *word) : text(replies::kError);
            return;
        }
    }
    reply = status(404, replies::kError);
}

int HttpServer::bind(const std::string& host, int port) {
    if (port == 0) return server_->bind_to_any_port(host);
    return server_->bind_to_port(host, port) ? port : -1;
}

bool HttpServer::run() {
    return server_->listen_after_bind();
}

void HttpServer::stop() {
    server_->stop();
}

}  // namespace web
