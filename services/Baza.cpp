#include "services/Baza.hpp"

#include <array>
#include <charconv>
#include <vector>

#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/http/url_encode.hpp"
#include "services/Konfiguracija.hpp"
#include "services/WebGet.hpp"
#include "state/Main_menu.hpp"
#include "util/Tekst.hpp"

namespace {

// Values go into the query encoded, so a name with "&" or "#" cannot change the request; the
// backend decodes them back to the raw values the hash covers.
std::string e(const std::string& v) {
    return platform::percentEncode(v);
}

// Accepts the text only if all of it is one number: "-12" passes, while "", "+5", "12x" and values
// too large for long long fail. On failure *v is left unchanged, and v may be null when just the
// check is wanted.
bool cijeliBroj(const std::string& s, long long* v = nullptr) {
    if (s.empty()) return false;
    long long x = 0;
    const char* kraj = s.data() + s.size();
    const auto r = std::from_chars(s.data(), kraj, x);
    if (r.ec != std::errc() || r.ptr != kraj) return false;
    if (v) *v = x;
    return true;
}

}  // namespace

std::string Baza::Adrese::SkiniZahtjeve() const {
    Util u;
    return B + "skiniZahtjev.php?ID=" + e(ID) + "&h=" + u.Md5Sum(ID + K);
}

std::string Baza::Adrese::Pocetak(const std::string& tabela) const {
    Util u;
    return B + "addPocetak.php?ID=" + e(ID) + "&i=" + e(ime) + "&c=" + e(tabela) +
           "&h=" + u.Md5Sum(ID + tabela + K);
}

// s is "d" only when the caller wants the points entered and they parse to more than zero, else
// "n". With poeni "120" and ubaciPoene true the address holds p=0120 and s=d, and the hash is
// taken over ID, "d" and K. The same s must go into both places.
std::string Baza::Adrese::SingleKraj(const std::string& poeni, bool ubaciPoene) const {
    Util u;
    long long p = 0;
    const std::string s = (ubaciPoene && cijeliBroj(poeni, &p) && p > 0) ? "d" : "n";
    return B + "addKrajSingle.php?ID=" + e(ID) + "&i=" + e(ime) + "&p=" + e("0" + poeni) + "&s=" + s +
           "&h=" + u.Md5Sum(ID + s + K);
}

// Here the points alone choose s: "15" gives "d", while "0" or text that is no number gives "n".
// The hash takes ID, komanda, s and K in that order. The literal 0 before the XP makes 35 go out
// as xp=035.
std::string Baza::Adrese::MultiKraj(const std::string& poeni, const std::string& komanda, int xp,
                                    int level) const {
    Util u;
    long long p = 0;
    const std::string s = (cijeliBroj(poeni, &p) && p > 0) ? "d" : "n";
    return B + "addKrajMulti.php?ID=" + e(ID) + "&i=" + e(ime) + "&p=" + e("0" + poeni) + "&c=" + e(komanda) +
           "&xp=0" + std::to_string(xp) + "&lvl=" + std::to_string(level) + "&s=" + s +
           "&h=" + u.Md5Sum(ID + komanda + s + K);
}

std::string Baza::Adrese::Statistika() const {
    Util u;
    return B + "getStatistika.php?ID=" + e(ID) + "&h=" + u.Md5Sum(ID + K);
}

// Osiguraj() has to come first, since it fills the enciphered fields that are read next; before it
// has run they need not hold this program's configuration.
Baza::Adrese Baza::Trenutne() {
    Konfiguracija::Osiguraj();
    return Adrese{Main_menu::DecryptString(Main_menu::bazaAdresaNOVA),
                  Main_menu::DecryptString(Main_menu::bazaKey), Main_menu::igrac_ID, Main_menu::igrac_ime};
}

std::string Baza::UAdresu(const std::string& vrijednost) {
    return e(vrijednost);
}

bool Baza::Neuspjeh(const std::string& greska, const std::string& tekst) {
    return !greska.empty() || tekst == "Greska";
}

// Adds to u without clearing it, so a caller that wants a fresh list empties it first. From
// "7|1|A#7|2|B#8|3|C#" an empty u gets 7 as {1, A} and 8 as {3, C}; the second 7 is passed over.
void Baza::UcitajListuKorisnika(const std::string& tekst,
                                std::map<std::string, std::array<std::string, 2>>& u,
                                const std::map<std::string, std::array<std::string, 2>>* izostavi) {
    for (const std::string& zapis : tekst::Podijeli(tekst, '#')) {
        const auto polja = tekst::Podijeli(zapis, '|');
        if (polja.size() < 3 || polja[0].empty()) continue;  // the empty piece after the last "#", or garbage
        if (u.count(polja[0])) continue;
        if (izostavi && izostavi->count(polja[0])) continue;
        u[polja[0]] = {polja[1], polja[2]};
    }
}

// Five counts that can be true of a player: none below zero, and no more matches won and drawn
// than played (the scene shows the rest as lost).
bool Baza::IspravnaStatistika(const std::string& tekst) {
    const auto polja = tekst::Podijeli(tekst, '|');
    if (polja.size() < 6 || polja[0] != "OK") return false;
    std::array<long long, 5> broj{};
    for (std::size_t i = 1; i <= 5; ++i) {
        if (!cijeliBroj(polja[i], &broj[i - 1]) || broj[i - 1] < 0) return false;
    }
    return broj[3] + broj[4] <= broj[2];
}

engine::Routine Baza::SkiniZahtjeve(bool mainMenu) {
    auto zahtjev = WebGet(Trenutne().SkiniZahtjeve());
    co_await engine::untilDone(zahtjev);
    const std::string greska = zahtjev->greska(), tekst = zahtjev->tekst();
    // Cleared before the reply is judged, so a failed download or "NEMA" leaves an empty list, not
    // the previous one.
    Main_menu::zahtjevi.clear();
    if (Neuspjeh(greska, tekst) || tekst == "NEMA") co_return;
    UcitajListuKorisnika(tekst, Main_menu::zahtjevi, &Main_menu::listaBlokiranih);
    if (mainMenu && !Main_menu::zahtjevi.empty() && !Main_menu::ulogovanKaoGost) {
        if (engine::Object* kamera = engine::find("Main Camera")) {
            if (auto* hub = kamera->getBehaviour<Main_menu>(); hub && hub->pozivZaPrijateljstvo) {
                hub->pozivZaPrijateljstvo->setActive(true);
            }
        }
    }
}

// The text parameter is taken by value because the routine outlives the call that created it; a
// reference could dangle after the wait.
engine::Routine Baza::PosaljiDataPocetak(std::string tabela) {
    auto zahtjev = WebGet(Trenutne().Pocetak(tabela));
    co_await engine::untilDone(zahtjev);
    const std::string greska = zahtjev->greska(), tekst = zahtjev->tekst();
    if (Neuspjeh(greska, tekst)) {
        Main_menu::singleStartPoslao = false;
        Main_menu::multiStartPoslao = false;
    } else if (tekst == "OK") {
        Main_menu::singleStartPoslao = true;
        Main_menu::multiStartPoslao = true;
    }
}

engine::Routine Baza::PosaljiDataSingleKraj(std::string poeni, bool ubaciPoene) {
    auto zahtjev = WebPosalji(Trenutne().SingleKraj(poeni, ubaciPoene));
    co_await engine::untilDone(zahtjev);
}

engine::Routine Baza::PosaljiDataMulti(std::string poeni, bool /*ubaciPoene*/, std::string komanda) {
    auto zahtjev =
        WebPosalji(Trenutne().MultiKraj(poeni, komanda, Main_menu::igrac_XP(), Main_menu::igrac_Level()));
    co_await engine::untilDone(zahtjev);
}

engine::Routine Baza::PrimiDataStatistika(std::function<void(const std::string&)> result) {
    auto zahtjev = WebGet(Trenutne().Statistika());
    co_await engine::untilDone(zahtjev);
    const std::string tekst = zahtjev->tekst();
    // The transport error is not passed on separately: whatever fails the check reaches the
    // callback as empty text, so the callback needs one test for failure.
    if (result) result(IspravnaStatistika(tekst) ? tekst : std::string());
}
