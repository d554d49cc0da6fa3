/*
 * Wraps the platform's HTTP requests as answers that routines can wait on, and keeps reports alive
 * in a process-wide list. Each start installs the frame pump first, which moves transfers forward
 * and then drops the finished reports.
 */
#include "services/WebGet.hpp"

#include <algorithm>
#include <vector>

#include "platform/engine/frame.hpp"
#include "platform/engine/state_reset.hpp"
#include "platform/http/http_client.hpp"

namespace {

class Odgovor : public WebOdgovor {
public:
    explicit Odgovor(platform::HttpRequestPtr r) : r_(std::move(r)) {}
    // A null request counts as done with an error, so a waiting routine goes on instead of
    // hanging.
    bool done() const override { return !r_ || r_->done(); }
    std::string greska() const override { return r_ ? r_->error() : std::string("no request"); }
    std::string tekst() const override { return r_ ? r_->text() : std::string(); }

private:
    platform::HttpRequestPtr r_;
};

// The reports in flight, held for the whole process rather than by a scene.
std::vector<std::shared_ptr<WebOdgovor>>& izvjestaji() {
    static std::vector<std::shared_ptr<WebOdgovor>> svi;
    return svi;
}

const engine::StateReset kReset("WebPosalji", [] { izvjestaji().clear(); });

}  // namespace

void PostaviWebPumpu() {
    engine::addFramePump("http", [] {
        platform::http().poll();
        // Runs after the poll, so a report that ends in this frame is released in the same frame.
        std::erase_if(izvjestaji(), [](const auto& o) { return o->done(); });
    });
}

std::shared_ptr<WebOdgovor> WebGet(const std::string& url) {
    PostaviWebPumpu();
    return std::make_shared<Odgovor>(platform::http().get(url));
}

std::shared_ptr<WebOdgovor> WebPosalji(const std::string& url) {
    auto odgovor = WebGet(url);
    if (!odgovor->done()) izvjestaji().push_back(odgovor);
    return odgovor;
}

std::size_t WebPosaljiNaCekanju() {
    return izvjestaji().size();
}
