#pragma once
// An HttpClient for tests of the game's own code: it records every request and answers only when
// the test says so, so a test decides when (and whether) a reply arrives, e.g. after its scene
// has gone.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/http/http_client.hpp"

namespace platform {

struct RecordedRequest {
    std::string method;  // "GET" or "POST"
    std::string url;
    std::vector<FormField> fields;
    std::optional<FormFile> file;
    HttpRequestPtr handle;
};

class ScriptedHttpClient : public HttpClient {
public:
    HttpRequestPtr get(const std::string& url) override;
    HttpRequestPtr postForm(const std::string& url, const std::vector<FormField>& fields,
                            const std::optional<FormFile>& file) override;
    // Answered from setSyncReply(); an unknown address gives a connection error.
    SyncResponse getSync(const std::string& url, std::chrono::milliseconds timeout,
                         std::size_t maxBytes = std::numeric_limits<std::size_t>::max()) override;
    void poll() override { ++polls_; }
    std::size_t inFlight() const override;

    // Every request made so far, oldest first.
    const std::vector<RecordedRequest>& requests() const { return requests_; }
    // Finishes the oldest unfinished request whose address contains `urlPart`; false when none.
    bool reply(const std::string& urlPart, std::string body, long status = 200);
    bool fail(const std::string& urlPart, std::string error);
    void setSyncReply(const std::string& url, SyncResponse response) { sync_[url] = std::move(response); }
    int polls() const { return polls_; }

private:
    RecordedRequest* oldestOpen(const std::string& urlPart);

    std::vector<RecordedRequest> requests_;
    std::map<std::string, SyncResponse> sync_;
    int polls_ = 0;
};

}  // namespace platform
