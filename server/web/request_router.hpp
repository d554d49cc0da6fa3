#pragma once

#include <string>
#include <string_view>

#include "server/web/backend.hpp"

namespace web {

// One parsed request as the router needs it; the views stay valid while it is answered.
struct HttpRequest {
    std::string_view method;
    std::string_view target;  // raw, still percent-encoded
    std::string_view contentType;
    std::string_view body;
};

// The game's paths over the endpoints. Every GET is routed from the raw request target, so each
// value is percent-decoded exactly once, here.
class RequestRouter {
public:
    static constexpr const char* kProbeMarker = "kviz-provjera-veze";

    explicit RequestRouter(Backend& backend) : backend_(backend) {}

    // True when answering may wait on a commit, a hash or a search: the caller runs it off its
    // event loop.
    bool waits(const HttpRequest& request) const;
    Reply answer(const HttpRequest& request);

private:
    Reply get(std::string_view rawTarget);
    Reply upload(const HttpRequest& request);

    Backend& backend_;
};

}  // namespace web
