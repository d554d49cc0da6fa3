/*
 * Declares the libcurl web client and the limits it is built with. All of its state sits behind
 * impl_, so code that includes this header needs no libcurl headers.
 */
#pragma once
// HttpClient on libcurl's multi interface.

#include <chrono>
#include <memory>

#include "platform/http/http_client.hpp"

namespace platform {

struct CurlOptions {
    std::chrono::milliseconds connectTimeout{15000};
    // A transfer that moves nothing for this long is given up (0: never).
    std::chrono::seconds stallTimeout{60};
    // 32 * 1024 * 1024 is 33,554,432 bytes.
    std::size_t maxBodyBytes = 32u * 1024 * 1024;
};

class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(CurlOptions options = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestPtr get(const std::string& url) override;
    HttpRequestPtr postForm(const std::string& url, const std::vector<FormField>& fields,
                            const std::optional<FormFile>& file) override;
    SyncResponse getSync(const std::string& url, std::chrono::milliseconds timeout,
                         std::size_t maxBytes = std::numeric_limits<std::size_t>::max()) override;
    void poll() override;
    std::size_t inFlight() const override;

private:
    // Impl is incomplete here, so the destructor must be defined where Impl is complete; a
    // defaulted one in this header would not compile.
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
