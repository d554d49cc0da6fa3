#pragma once
// One web request in flight, as its caller sees it: polled, never calling back. The client that
// made it fills it in during its per-frame poll; a caller that has gone away simply drops the
// handle, and nothing of the caller is ever touched.

#include <memory>
#include <mutex>
#include <string>

#include "platform/base/picture.hpp"

namespace platform {

class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool done() const { return done_; }
    // Empty on success; a text for a transport failure or an HTTP status of 400 or more.
    const std::string& error() const { return error_; }
    long status() const { return status_; }  // 0 when no response came
    const std::string& text() const { return body_; }
    // The body decoded as a JPEG or PNG picture; null when it is none (or the request failed).
    PicturePtr picture() const;

    // Called by the client that runs the request (or by a stand-in in tests).
    void finish(long status, std::string body, std::string error);

private:
    std::string url_;
    bool done_ = false;
    long status_ = 0;
    std::string body_;
    std::string error_;
    mutable std::once_flag decodeOnce_;
    mutable PicturePtr picture_;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

}  // namespace platform
