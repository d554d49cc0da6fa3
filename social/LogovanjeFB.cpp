/*
 * Logs the player in through Facebook and then loads the account data from the game's backend.
 * UlogujFB brings the SDK to a logged-in state, TraziIme and Ime fetch and check the identity, and
 * SlikaStigla stores the picture and passes control to the hub. UlogujSeFB is the backend part:
 * block list, level and points, lobby connection, and last the saved setting. Results go into
 * Main_menu statics, so the identity must be set before UlogujSeFB runs. SDK callbacks hold a weak
 * pointer and do nothing once this object is gone.
 */
#include "social/LogovanjeFB.hpp"

#include <charconv>
#include <vector>

#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/settings/settings_store.hpp"
#include "platform/social_sdk/social_sdk.hpp"
#include "services/Baza.hpp"
#include "services/LobiVeza.hpp"
#include "services/SlanjePrimanjeSlika.hpp"
#include "services/WebGet.hpp"
#include "social/FormaPomoc.hpp"
#include "social/PorukaDijalog.hpp"
#include "state/Main_menu.hpp"
#include "util/Tekst.hpp"
#include "util/Znakovi.hpp"

namespace {

// Calls that are answered later go through this function, so the pump is registered before their
// reply is due. Places that just check the login state or log out use the SDK directly.
platform::SocialSdk& sdk() {
    // The stand-in answers one frame after a call, through this pump.
    engine::addFramePump("social", [] { platform::socialSdk().poll(); });
    return platform::socialSdk();
}

// Accepts the text only if the whole of it is one number in the range of int: "120" passes, while
// "", "12x", "+5" and a value too large fail. After "12x" v holds 12 although the result is false,
// so v must not be used without checking the result.
bool cijeliBroj(const std::string& s, int& v) {
    const char* kraj = s.data() + s.size();
    const auto r = std::from_chars(s.data(), kraj, v);
    return !s.empty() && r.ec == std::errc() && r.ptr == kraj;
}

}  // namespace

// Requires at least one character and digits only, so "-5", "12 " and "1/2" are refused.
bool LogovanjeFB::IspravanID(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

void LogovanjeFB::UlogujFB(engine::Object* porukaD, engine::Object* logDugme) {
    engine::Object* s = engine::find("SkidanjeFBSlike");
    Slike = s ? s->getBehaviour<SlanjePrimanjeSlika>() : nullptr;
    Main = engine::refTo(forma::Hub());
    porukaDijalog = porukaD;
    login_dugme = logDugme;
    // weak_from_this needs the object to be owned by a shared_ptr; otherwise lock() yields null
    // and each reply would be dropped.
    std::weak_ptr<LogovanjeFB> ja = weak_from_this();
    auto& fb = sdk();
    // Three starting states: logged in goes straight to the name, initialized asks for a login,
    // and an uninitialized SDK is started first and continues in Povezi.
    if (fb.isInitialized() && fb.isLoggedIn()) {
        TraziIme();
    } else if (fb.isInitialized()) {
        fb.logInWithReadPermissions({""}, [ja](const platform::SocialLoginResult& r) {
            if (auto j = ja.lock()) j->PrviLogin(r);
        });
    } else {
        fb.init([ja] {
            if (auto j = ja.lock()) j->Povezi();
        });
    }
}

// The second stage, entered after an initialization or a successful first login. A login started
// here reports to DrugiLogin, and an initialization started here ends in TraziIme or Prekini, not
// in another call of Povezi.
void LogovanjeFB::Povezi() {
    std::weak_ptr<LogovanjeFB> ja = weak_from_this();
    auto& fb = sdk();
    if (fb.isInitialized() && fb.isLoggedIn()) {
        TraziIme();
    } else if (fb.isInitialized()) {
        fb.logInWithReadPermissions({""}, [ja](const platform::SocialLoginResult& r) {
            if (auto j = ja.lock()) j->DrugiLogin(r);
        });
    } else {
        fb.init([ja] {
            auto j = ja.lock();
            if (!j) return;
            if (platform::socialSdk().isLoggedIn()) {
                j->TraziIme();
            } else {
                j->Prekini();
            }
        });
    }
}

void LogovanjeFB::PrviLogin(const platform::SocialLoginResult& r) {
    if (!r.error.empty()) {
        Neuspjeh();
        return;
    }
    if (r.cancelled) {
        Neuspjeh();
        return;
    }
    if (platform::socialSdk().isLoggedIn()) {
        Povezi();
    } else {
        // No error and no cancel, yet not logged in: this ends quietly, whereas DrugiLogin reports
        // the same state as a failure.
        Prekini();
    }
}

void LogovanjeFB::DrugiLogin(const platform::SocialLoginResult& r) {
    if (r.error.empty() && !r.cancelled && platform::socialSdk().isLoggedIn()) {
        Povezi();
    } else {
        Neuspjeh();
    }
}

void LogovanjeFB::Prijavi(const std::string& poruka) {
    Main_menu* m = Main.get();
    // The box given to UlogujFB comes first, then the hub's own; with neither, the pointer passed
    // on is null.
    engine::Object* box = porukaDijalog ? porukaDijalog : (m ? m->porukaDijalog : nullptr);
    PorukaDijalog::Prikazi(box, poruka);
}

void LogovanjeFB::Neuspjeh() {
    Prijavi("Greška pri povezivanju na Facebook!");
    Main_menu::ulogovan = false;
    if (Main_menu* m = Main.get()) m->AzurirajDugmice();
}

void LogovanjeFB::Prekini() {
    // Ends the attempt without a message and refreshes the hub buttons only if nobody is logged
    // in.
    if (Main_menu* m = Main.get(); m && !Main_menu::ulogovan) m->AzurirajDugmice();
}

void LogovanjeFB::TraziIme() {
    std::weak_ptr<LogovanjeFB> ja = weak_from_this();
    sdk().graphRequest("me?fields=first_name", [ja](const platform::SocialGraphResult& r) {
        if (auto j = ja.lock()) j->Ime(r);
    });
}

void LogovanjeFB::Ime(const platform::SocialGraphResult& r) {
    const auto* d = r.dictionary ? &*r.dictionary : nullptr;
    // Without a dictionary both iterators are placeholders. The condition below tests !d first, so
    // they are never compared or read in that case.
    const auto id = d ? d->find("id") : std::map<std::string, std::string>::const_iterator{};
    const auto ime = d ? d->find("first_name") : std::map<std::string, std::string>::const_iterator{};
    // The ID goes into relay channels, web requests and graph paths, so it must be the network's
    // numeric ID and nothing else.
    if (!d || id == d->end() || ime == d->end() || !IspravanID(id->second)) {
        platform::socialSdk().logOut();
        Main_menu::ulogovan = false;
        if (Main_menu* m = Main.get()) m->Log_Out();
        return;
    }
    Main_menu::igrac_ID = id->second;
    // Shortened to 12 before ProvjeriIme, so the check sees the name that will really be used.
    Main_menu::igrac_ime = Main_menu::ProvjeriIme(znakovi::Prvih(ime->second, 12));
    std::weak_ptr<LogovanjeFB> ja = weak_from_this();
    sdk().graphRequest("me/picture?width=300&height=300", [ja](const platform::SocialGraphResult& s) {
        if (auto j = ja.lock()) j->SlikaStigla(s);
    });
}

void LogovanjeFB::SlikaStigla(const platform::SocialGraphResult& r) {
    // A failed or missing picture does not stop the login; the empty picture takes its place.
    Main_menu::igracSlika =
        r.error.empty() && r.picture ? Slika{std::string(), r.picture} : Main_menu::slikaIgracaPrazna;
    Main_menu::logovanjeTip = "FB";
    if (!Main_menu::dataSlike.count(Main_menu::igrac_ID)) {
        Main_menu::dataSlike[Main_menu::igrac_ID] = Main_menu::igracSlika;
        // Keeps the cache bounded: the insertion that makes 151 entries empties the whole map, the
        // new entry included. The player's own picture remains in igracSlika.
        if (Main_menu::dataSlike.size() > 150) Main_menu::dataSlike.clear();
    }
    if (Main_menu* m = Main.get()) m->PovezivanjeNaServere();
}

engine::Routine LogovanjeFB::UlogujSeFB(Main_menu& hub) {
    // The hub owns this object and this routine; both end with the hub.
    const std::string B = Main_menu::DecryptString(Main_menu::bazaAdresaNOVA);
    const std::string K = Main_menu::DecryptString(Main_menu::bazaKey);
    // One copy of the ID serves the whole routine, so both requests and the subscription name the
    // same player even if the static changes during a wait.
    const std::string ID = Main_menu::igrac_ID;
    auto blokirani =
        WebGet(B + "blokiranjeSkiniListu.php?ID=" + Baza::UAdresu(ID) + "&H=" + Util.Md5Sum(ID + K));
    co_await engine::untilDone(blokirani);
    {
        const std::string greska = blokirani->greska(), tekst = blokirani->tekst();
        // The block list is not a condition for login. On a failure or "NEMA" it is emptied, which
        // also removes entries left from before, and the routine goes on.
        if (Baza::Neuspjeh(greska, tekst) || tekst == "NEMA") {
            Main_menu::listaBlokiranih.clear();
        } else {
            Baza::UcitajListuKorisnika(tekst, Main_menu::listaBlokiranih, nullptr);
        }
    }
    auto podaci = WebGet(B + "getDataFB.php?ID=" + Baza::UAdresu(ID) +
                         "&ime=" + Baza::UAdresu(Main_menu::igrac_ime) + "&H=" + Util.Md5Sum(ID + K));
    co_await engine::untilDone(podaci);
    const std::string greska = podaci->greska(), tekst = podaci->tekst();
    // The local variable tekst does not get in the way here: a name in front of :: is looked up
    // among namespaces and types only.
    const auto polja = tekst::Podijeli(tekst, '|');
    int level = 0, xp = 0;
    // Both numbers must parse before anything is stored. "7|1200" gives level 7 and 1200 points,
    // while "7" and "7|x" count as failures; further fields are ignored.
    const bool ispravno = !Baza::Neuspjeh(greska, tekst) && tekst != "NEMA" && polja.size() >= 2 &&
                          cijeliBroj(polja[0], level) && cijeliBroj(polja[1], xp);
    if (!ispravno) {
        Main_menu::ulogovanBaza = false;
        // The button that started this login is switched on for another try, or the hub's own if
        // none was given.
        forma::Interaktivno(login_dugme ? login_dugme : hub.logInButton, true);
        Prijavi("Greška u komunikaciji sa bazom!");
        hub.AzurirajDugmice();
        co_return;
    }
    Main_menu::igrac_Level(level);
    Main_menu::igrac_XP(xp);
    Main_menu::OdrediXP();
    Main_menu::ulogovanBaza = true;
    // An existing lobby connection is kept, and the connect and subscribe steps are skipped.
    if (!Main_menu::serverPovezan) {
        Main_menu::server = LobiVeza::napravi ? LobiVeza::napravi() : nullptr;
        // The chain yields false when the lobby object or the setup hook is missing, so these
        // cases take the same exit as a refused connection.
        Main_menu::serverPovezan =
            Main_menu::server && LobiVeza::setupSocket && LobiVeza::setupSocket(*Main_menu::server);
        if (Main_menu::serverPovezan) {
            if (LobiVeza::subscribe) LobiVeza::subscribe(*Main_menu::server, "Tvorka|" + ID);
            Main_menu::povezanServer = true;
        } else {
            forma::Interaktivno(login_dugme ? login_dugme : hub.logInButton, true);
            hub.Log_Out();
            // Without the lobby the login is not saved as automatic: the next start would only
            // fail the same way.
            co_return;
        }
    }
    auto& s = platform::settings();
    // Reached only after the account data were loaded and a lobby connection exists, so a failed
    // login leaves the stored value unchanged.
    s.setInt("automatskoLogovanjeNovo", 2);
    s.save();
}
