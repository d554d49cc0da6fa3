#include "services/WebGet.hpp"

#include "platform/engine/frame.hpp"
#include "platform/http/http_client.hpp"

namespace {

class Odgovor : public WebOdgovor {
public:
    explicit Odgovor(platform::HttpRequestPtr r) : r_(std::move(r)) {}
    bool done() const override { return !r_ || r_->done(); }
    std::string greska() const override { return r_ ? r_->error() : std::string("no request"); }
    std::string tekst() const override { return r_ ? r_->text() : std::string(); }

private:
    platform::HttpRequestPtr r_;
};

}  // namespace

std::shared_ptr<WebOdgovor> WebGet(const std::string& url) {
    // The client advances once a frame; the pump is (re)installed here so that it also runs after
    // an engine reset.
    engine::addFramePump("http", [] { platform::http().poll(); });
    return std::make_shared<Odgovor>(platform::http().get(url));
}
