/*
 * Replaces the network with a list of records. Each record of get() or postForm() shares its
 * handle with the caller, so reply() and fail() reach the caller by finishing that handle.
 * Finished records stay in the list, and open ones are found by scanning it from the front.
 */
#include "platform/http/scripted_http_client.hpp"

namespace platform {

HttpRequestPtr ScriptedHttpClient::get(const std::string& url) {
    auto handle = std::make_shared<HttpRequest>(url);
    requests_.push_back({"GET", url, {}, std::nullopt, handle});
    return handle;
}

HttpRequestPtr ScriptedHttpClient::postForm(const std::string& url, const std::vector<FormField>& fields,
                                            const std::optional<FormFile>& file) {
    auto handle = std::make_shared<HttpRequest>(url);
    requests_.push_back({"POST", url, fields, file, handle});
    return handle;
}

SyncResponse ScriptedHttpClient::getSync(const std::string& url, std::chrono::milliseconds,
                                         std::size_t maxBytes) {
    // A null handle marks a synchronous request, which inFlight() and oldestOpen() skip.
    requests_.push_back({"GET", url, {}, std::nullopt, nullptr});
    auto it = sync_.find(url);
    if (it == sync_.end()) return {0, "", "cannot connect to " + url};
    SyncResponse r = it->second;
    // A stored body of 10 bytes read with maxBytes 4 comes back as its first 4 bytes, with no
    // error added.
    if (r.body.size() > maxBytes) r.body.resize(maxBytes);
    return r;
}

std::size_t ScriptedHttpClient::inFlight() const {
    std::size_t n = 0;
    for (const auto& r : requests_) {
        if (r.handle && !r.handle->done()) ++n;
    }
    return n;
}

// The pointer leads into requests_, so it is good only until another request is recorded.
RecordedRequest* ScriptedHttpClient::oldestOpen(const std::string& urlPart) {
    for (auto& r : requests_) {
        if (r.handle && !r.handle->done() && r.url.find(urlPart) != std::string::npos) return &r;
    }
    return nullptr;
}

bool ScriptedHttpClient::reply(const std::string& urlPart, std::string body, long status) {
    RecordedRequest* r = oldestOpen(urlPart);
    if (!r) return false;
    std::string error = status >= 400 ? "HTTP status " + std::to_string(status) : "";
    r->handle->finish(status, std::move(body), std::move(error));
    return true;
}

bool ScriptedHttpClient::fail(const std::string& urlPart, std::string error) {
    RecordedRequest* r = oldestOpen(urlPart);
    if (!r) return false;
    // An empty error would read as success, so a text takes its place.
    r->handle->finish(0, "", error.empty() ? "request failed" : std::move(error));
    return true;
}

}  // namespace platform
