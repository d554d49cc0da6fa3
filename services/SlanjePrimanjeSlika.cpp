/*
 * Downloads player pictures, from the social network or from the game's own server, and uploads
 * the player's own picture. Both downloads look in Main_menu::dataSlike first, then remember their
 * caller through Zapamti, put the answer in the cache and deliver it through Javi. Uploading goes
 * from PosaljiSliku to ProvjeriSliku, which asks the server what it holds, and on to
 * PosaljiNaServer only if the picture has to be sent. One instance survives scene changes.
 */
#include "services/SlanjePrimanjeSlika.hpp"

#include <charconv>

#include "platform/engine/clock.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/state_reset.hpp"
#include "platform/http/http_client.hpp"
#include "platform/http/url_encode.hpp"
#include "platform/image/image_codec.hpp"
#include "platform/social_sdk/social_sdk.hpp"
#include "services/Konfiguracija.hpp"
#include "services/WebGet.hpp"
#include "util/LokalnoVrijeme.hpp"
#include "util/Util.hpp"

namespace {

const engine::StateReset kSlikeReset("SlanjePrimanjeSlika", [] { SlanjePrimanjeSlika::ResetState(); });

constexpr int kJpegKvalitet = 60;

// A hidden marker object of the current scene: it goes when the scene goes, so a request can tell
// whether the scene that made it still stands.
engine::Object* znakScene() {
    static const std::string kIme = "SkidanjeFBSlike.scena";
    for (engine::Object* r : engine::roots()) {
        // Persistent objects are skipped because they outlive the scene and would make a request
        // look current after a scene change. A marker already being destroyed is of no use either.
        if (r->name() == kIme && !engine::isPersistent(r) && !r->isDestroyed()) return r;
    }
    engine::Object* znak = engine::createObject(kIme);
    znak->setActive(false);
    return znak;
}

// An answer without picture data becomes the placeholder, so callbacks need not handle a null
// picture.
Slika kaoSlika(const platform::PicturePtr& p) {
    if (!p || p->empty()) return Main_menu::slikaIgracaPrazna;
    return Slika{"", p};
}

// Requests advance once a frame; the pump is put back here as it may be gone after an engine reset.
void pumpa() {
    PostaviWebPumpu();
}

std::string baza() {
    Konfiguracija::Osiguraj();
    return Main_menu::DecryptString(Main_menu::bazaAdresaNOVA);
}
std::string kljuc() {
    return Main_menu::DecryptString(Main_menu::bazaKey);
}

// Empty text stands for both a missing picture and a failed encoding; the upload routines rely on
// that.
std::string jpeg(const platform::PicturePtr& slika) {
    if (!slika || slika->empty()) return {};
    auto r = platform::encodeJpeg(*slika, kJpegKvalitet);
    if (!r.ok()) return {};
    return std::string(r.value().begin(), r.value().end());
}

}  // namespace

void SlanjePrimanjeSlika::ResetState() {
    created = false;
    instance = nullptr;
}

void SlanjePrimanjeSlika::awake() {
    // A second instance, for example from loading the scene again, removes itself. If the flag is
    // set but the first instance is gone, the new one takes over.
    if (created && instance) {
        engine::destroy(gameObject());
        return;
    }
    created = true;
    instance = engine::refTo(this);
    engine::dontDestroyOnLoad(gameObject());
    // The next login downloads the friend requests at once.
    Main_menu::vrijemeZahtjev = lokalno_vrijeme::Sekunde() - 605;
}

// The first picture stored for an ID stays. Going past kKapacitet empties the whole cache, the
// picture just added included, so callers must use their own copy afterwards and not look it up
// again.
void SlanjePrimanjeSlika::UbaciUKes(const std::string& id, const Slika& slika) {
    auto& kes = Main_menu::dataSlike;
    if (kes.count(id)) return;
    kes.emplace(id, slika);
    if (kes.size() > kKapacitet) kes.clear();
}

SlanjePrimanjeSlika::Pozivalac SlanjePrimanjeSlika::Zapamti(Main_menu::TestDelegate f,
                                                            std::vector<std::string> data,
                                                            engine::Object* objekat) {
    Pozivalac p;
    p.funkcija = std::move(f);
    p.data = std::move(data);
    if (objekat) {
        p.objekat = objekat->ref();
        // Tells "no object was given" from "the object has since been destroyed"; the reference
        // alone is empty in both cases.
        p.imaObjekat = true;
    }
    p.scena = znakScene()->ref();
    return p;
}

// Drops the answer when there is no callback, when the scene that asked is gone, or when the
// object it was meant for is gone. A request made without an object still gets its answer, with a
// null object.
void SlanjePrimanjeSlika::Javi(const Pozivalac& p, const Slika& slika) {
    if (!p.funkcija) return;
    if (!p.scena) return;
    if (p.imaObjekat && !p.objekat) return;
    p.funkcija(slika, p.data, p.objekat.get());
}

void SlanjePrimanjeSlika::SkiniSliku(Main_menu::TestDelegate Funkcija, std::vector<std::string> data,
                                     engine::Object* objekat) {
    // Copied out here because data is moved into the remembered caller further down.
    const std::string id = data.empty() ? std::string() : data[0];
    // The cache is asked before the ID is checked, so a picture the other download stored under a
    // non-numeric ID is still found.
    if (auto it = Main_menu::dataSlike.find(id); it != Main_menu::dataSlike.end()) {
        if (Funkcija) Funkcija(it->second, data, objekat);
        return;
    }
    // Only a numeric network ID may name a graph path; any other ID has no network picture.
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) {
        if (Funkcija) Funkcija(Main_menu::slikaIgracaPrazna, data, objekat);
        return;
    }
    engine::addFramePump("social", [] { platform::socialSdk().poll(); });
    // Every call sends its own request; the first answer for an ID is the one the cache keeps.
    platform::socialSdk().graphRequest(
        id + "/picture?width=300&height=300",
        [id, pozivalac = Zapamti(std::move(Funkcija), std::move(data), objekat)](
            const platform::SocialGraphResult& r) {
            // A failure is cached as the placeholder too, so later calls for this ID get it
            // without a new request while the entry stays.
            const Slika slika = r.error.empty() ? kaoSlika(r.picture) : Main_menu::slikaIgracaPrazna;
            // Caching comes before Javi and does not depend on it: the picture is kept even if the
            // scene that asked has gone.
            UbaciUKes(id, slika);
            Javi(pozivalac, slika);
        });
}

engine::Routine SlanjePrimanjeSlika::SkiniSlikuMojaBaza(Main_menu::TestDelegate Funkcija,
                                                        std::vector<std::string> data,
                                                        engine::Object* objekat) {
    const std::string id = data.empty() ? std::string() : data[0];
    if (auto it = Main_menu::dataSlike.find(id); it != Main_menu::dataSlike.end()) {
        if (Funkcija) Funkcija(it->second, data, objekat);
        co_return;
    }
    // Must run before the wait, so that the marker belongs to the scene that asked and not to one
    // loaded meanwhile.
    const Pozivalac pozivalac = Zapamti(std::move(Funkcija), std::move(data), objekat);
    pumpa();
    auto zahtjev = platform::http().get(baza() + "slike/" + platform::percentEncode(id) + ".jpg");
    co_await engine::untilDone(zahtjev);
    const Slika slika =
        zahtjev->error().empty() ? kaoSlika(zahtjev->picture()) : Main_menu::slikaIgracaPrazna;
    UbaciUKes(id, slika);
    Javi(pozivalac, slika);
}

void SlanjePrimanjeSlika::PosaljiSliku(platform::PicturePtr slika, std::string ID) {
    startRoutine("ProvjeriSliku", ProvjeriSliku(std::move(slika), std::move(ID)));
}

// Gives 0 for anything that is not wholly a number, such as "" or "48kB". No picture that could be
// encoded has size 0, so such a reply leads to an upload.
long SlanjePrimanjeSlika::ProcitajVelicinu(const std::string& odgovor) {
    long v = 0;
    const char* kraj = odgovor.data() + odgovor.size();
    auto [p, ec] = std::from_chars(odgovor.data(), kraj, v);
    if (ec != std::errc() || p != kraj) return 0;
    return v;
}

engine::Routine SlanjePrimanjeSlika::ProvjeriSliku(platform::PicturePtr slika, std::string ID) {
    Util util;
    const std::string url =
        baza() + "slikaProvjeri.php?ID=" + platform::percentEncode(ID) + "&H=" + util.Md5Sum(ID + kljuc());
    pumpa();
    auto zahtjev = platform::http().get(url);
    co_await engine::untilDone(zahtjev);
    const std::string& odgovor = zahtjev->text();
    // A transport error and these two replies lead straight to the upload, without encoding the
    // picture for a comparison.
    bool posalji = !zahtjev->error().empty() || odgovor == "Greska" || odgovor == "Nema";
    if (!posalji) {
        const std::string bajtovi = jpeg(slika);
        // The server's byte count is compared with a fresh encoding: reply "5000" against 4800
        // bytes sends the picture, against 5000 bytes it does not. Both routines encode through
        // jpeg(), so a change of kJpegKvalitet changes the sizes and makes pictures go up again.
        posalji = ProcitajVelicinu(odgovor) != static_cast<long>(bajtovi.size());
    }
    if (posalji) startRoutine("PosaljiNaServer", PosaljiNaServer(std::move(slika), std::move(ID)));
}

// Encodes the picture again, as the check passes on the picture and not its bytes. The reply is
// not read, so a failed upload goes unnoticed here; the next PosaljiSliku call makes the check
// anew.
engine::Routine SlanjePrimanjeSlika::PosaljiNaServer(platform::PicturePtr slika, std::string ID) {
    const std::string bajtovi = jpeg(slika);
    if (bajtovi.empty()) co_return;  // nothing that could be encoded
    std::vector<platform::FormField> polja = {{"frameCount", std::to_string(engine::frameCount())}};
    platform::FormFile datoteka{"file", ID + ".jpg", "image/jpg", bajtovi};
    pumpa();
    auto zahtjev = platform::http().postForm(baza() + "slikaSnimi.php", polja, datoteka);
    co_await engine::untilDone(zahtjev);
}
