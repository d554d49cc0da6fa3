#pragma once
// The game's web access. Requests run in the background of one poll() per frame, which never
// blocks; the caller keeps the handle and looks at done(), error() and text() on later frames.
// Only getSync() holds the caller, and never longer than its time-out.

#include <chrono>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/http_request.hpp"

namespace platform {

struct FormField {
    std::string name;
    std::string value;
};

struct FormFile {
    std::string field;        // form field name, e.g. "file"
    std::string fileName;     // e.g. "<id>.jpg"
    std::string contentType;  // e.g. "image/jpg"
    std::string bytes;
};

struct SyncResponse {
    long status = 0;
    std::string body;
    std::string error;  // empty on success, as for HttpRequest
};

class HttpClient {
public:
    virtual ~HttpClient() = default;

    virtual HttpRequestPtr get(const std::string& url) = 0;
    // A multipart/form-data POST of text fields and an optional file part.
    virtual HttpRequestPtr postForm(const std::string& url, const std::vector<FormField>& fields,
                                    const std::optional<FormFile>& file) = 0;
    // Blocks for at most `timeout`. Reading stops after maxBytes of body, which is then not an error.
    virtual SyncResponse getSync(const std::string& url, std::chrono::milliseconds timeout,
                                 std::size_t maxBytes = std::numeric_limits<std::size_t>::max()) = 0;

    // Advances every request; call once per frame. Never blocks.
    virtual void poll() = 0;
    virtual std::size_t inFlight() const = 0;
};

// The client the game uses (libcurl until a test installs another) and the frame pump for it.
HttpClient& http();
void setHttp(std::unique_ptr<HttpClient> client);

}  // namespace platform
