/*
 * Stores a request's outcome once and decodes its body into a picture on demand.
 */
#include "platform/http/http_request.hpp"

#include "platform/image/image_codec.hpp"

namespace platform {

void HttpRequest::finish(long status, std::string body, std::string error) {
    // The first outcome wins; a second finish() changes nothing.
    if (done_) return;
    status_ = status;
    body_ = std::move(body);
    error_ = std::move(error);
    done_ = true;
}

PicturePtr HttpRequest::picture() const {
    // Returning before call_once keeps an early call from using up the only decode attempt.
    if (!done_) return nullptr;
    std::call_once(decodeOnce_, [this] {
        if (!error_.empty()) return;
        auto decoded = decodePicture(body_);
        if (decoded) picture_ = std::make_shared<const Picture>(std::move(decoded).value());
    });
    return picture_;
}

}  // namespace platform
