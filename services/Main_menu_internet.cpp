// The internet probe: tells a missing internet connection apart from a relay that cannot be
// reached, by fetching the start of a well-known page.

#include <chrono>

#include "platform/config/config.hpp"
#include "platform/http/http_client.hpp"
#include "state/Main_menu.hpp"

namespace {
// The probe holds the frame; it never holds it longer than this.
constexpr std::chrono::milliseconds kProbaVrijeme{3000};
constexpr std::size_t kProbaZnakova = 80;
}  // namespace

std::string Main_menu::CheckInternet() {
    const std::string adresa = platform::config().getString("probeUrl");
    if (adresa.empty()) return {};
    const auto odgovor = platform::http().getSync(adresa, kProbaVrijeme, kProbaZnakova);
    if (!odgovor.error.empty() || odgovor.status < 200 || odgovor.status > 298) return {};
    std::string tekst = odgovor.body.substr(0, kProbaZnakova);
    tekst.resize(kProbaZnakova, '\0');
    return tekst;
}
