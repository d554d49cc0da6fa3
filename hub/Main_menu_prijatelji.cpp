// The hub's friends panel: the online list from the relay, the friends list from the web
// backend, rows with picture, name and online mark, invitations and friend deletion.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "hub/Main_menu.hpp"
#include "net/NoobHub.hpp"
#include "net/Pomocnici.hpp"
#include "net/Poruka.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/http/http_client.hpp"
#include "services/WebGet.hpp"
#include "services/Zvuk.hpp"
#include "util/Sifrovanje.hpp"

namespace {

// One friend as a row needs it: the name, the picture field as the list sent it, and whether the
// friend's ID was among the online ones when the rows were last built.
struct FBPrijatelji {
    std::string onlineIme;
    std::string onlineSlika;
    bool isOnline = false;
};

// Depth-first search that tests the object itself before its children, so the match nearest the
// front of the tree wins. A null start gives null, which lets callers pass the result of a failed
// findChild straight in.
engine::Object* prviSa(engine::Object* o, const std::function<bool(engine::Object*)>& uslov) {
    if (!o) return nullptr;
    if (uslov(o)) return o;
    for (std::size_t i = 0; i < o->childCount(); ++i) {
        if (engine::Object* n = prviSa(o->child(i), uslov)) return n;
    }
    return nullptr;
}

engine::Object* prvaSlika(engine::Object* o) {
    return prviSa(o, [](engine::Object* x) { return x->hasImage(); });
}

// Keeps the first of equal entries and the order of the rest. Whole entries are compared, so
// "7#Ana#1" and "7#Ana#2" both survive here; PrijateljiLista later drops the second by its ID.
std::vector<std::string> bezDuplikata(const std::vector<std::string>& ulazi) {
    std::vector<std::string> out;
    for (const auto& u : ulazi) {
        if (std::find(out.begin(), out.end(), u) == out.end()) out.push_back(u);
    }
    return out;
}

// The part before the first '#': "7#Ana#1" gives "7". Without a '#', find returns npos and substr
// yields the whole entry.
std::string idUlaza(const std::string& ulaz) {
    return ulaz.substr(0, ulaz.find('#'));
}

// The backend can report failure in a normal reply whose text is "Greska", so a request without a
// transport error is not yet a success.
bool neuspjeh(const platform::HttpRequest& r) {
    return !r.error().empty() || r.text() == "Greska";
}

}  // namespace

namespace hub {

void Main_menu::OtvoriPrijatelje() {
    Zvuk::Play(Zvuk::Tipka);
    const int sada = static_cast<int>(std::trunc(engine::realtimeSinceStartup()));
    if (vrijemeIzmedjuPrijatelja == -1 || sada - vrijemeIzmedjuPrijatelja > 30) {
        OsvjeziPrijatelje();
    } else {
        PrijateljiLista();
    }
    if (prijatelji) prijatelji->setActive(true);
    if (izborMulti) izborMulti->setActive(false);
}

// The friends list is asked afresh: the relay's online list first, whose arrival downloads the
// friends from the web backend with their online marks. The relay does not answer a request for
// that list that follows the last one too closely, so a list that has not come in a moment does
// not hold the friends back: they are downloaded with the online marks last known.
void Main_menu::OsvjeziPrijatelje() {
    vrijemeIzmedjuPrijatelja = static_cast<int>(std::trunc(engine::realtimeSinceStartup()));
    cekamOnlineListu_ = true;
    if (server) server->sendData("PR");
    startRoutine("PrijateljiBezOnlineListe", PrijateljiBezOnlineListe());
}

engine::Routine Main_menu::PrijateljiBezOnlineListe() {
    co_await engine::realSeconds(server ? kCekanjeOnlineListe : 0);
    if (!cekamOnlineListu_) co_return;
    cekamOnlineListu_ = false;
    startRoutine("SkiniListuPrijatelja", SkiniListuPrijatelja());
}

void Main_menu::ZatvoriPrijateljeClick() {
    Zvuk::Play(Zvuk::Tipka);
    UnistiPrijatelje();
    if (prijatelji) prijatelji->setActive(false);
}

// Clearing the vector matters as much as destroying the rows: its size sets the position of the
// next row, and stale pointers would be destroyed a second time on the next call.
void Main_menu::UnistiPrijatelje() {
    for (engine::Object* red : prijateljiPrefab) engine::destroy(red);
    prijateljiPrefab.clear();
}

engine::Routine Main_menu::SkiniListuPrijatelja() {
    // The ID is copied before the wait so the hash and the query are built from the same value.
    const std::string id = igrac_ID;
    const std::string hash = sifrovanje::Md5(id + DecryptString(bazaKey));
    auto zahtjev = platform::http().get(DecryptString(bazaAdresaNOVA) +
                                        "listaPrijatelja.php?ID=" + Baza::UAdresu(id) + "&h=" + hash);
    co_await engine::untilDone(zahtjev);
    if (neuspjeh(*zahtjev)) {
        PrikaziPoruku("Greška u komunikaciji sa bazom!");
        co_return;
    }
    std::string odgovor = zahtjev->text();
    engine::Object* nemas = engine::find("nemasPrijatelja");
    // "NEMA" is the explicit answer for no friends and empties the list. It has to be tested
    // before the last character is cut off below.
    if (odgovor == "NEMA") {
        prijateljiLista.clear();
        if (nemas) nemas->setActive(true);
        PrijateljiLista();
        co_return;
    }
    // An empty reply leaves the earlier list and rows as they were, and it must not reach
    // pop_back, which is undefined on an empty string.
    if (odgovor.empty()) co_return;
    // Drops the separator that closes the list: "7#Ana#1|9#Ivo#2|" becomes two entries joined by
    // one '|'.
    odgovor.pop_back();
    if (nemas) nemas->setActive(false);
    prijateljiLista = bezDuplikata(poruka::Podijeli(odgovor, '|'));
    PrijateljiLista();
}

// Rebuilds all rows from prijateljiLista and prijateljiOnline without any request, so it can be
// called whenever either list has changed.
void Main_menu::PrijateljiLista() {
    UnistiPrijatelje();
    if (prijateljiLista.empty()) {
        if (engine::Object* nemas = engine::find("nemasPrijatelja")) nemas->setActive(true);
        return;
    }
    if (txtNemaPrijatelja) txtNemaPrijatelja->setActive(false);
    // A vector of pairs instead of a map, because the rows should follow the order of the received
    // list and not the order of the IDs.
    std::vector<std::pair<std::string, FBPrijatelji>> mapa;
    for (const auto& ulaz : prijateljiLista) {
        const auto p = poruka::Podijeli(ulaz, '#');
        // An entry without its three pieces names no friend that could be drawn.
        if (p.size() < 3 || p[0].empty()) continue;
        if (std::any_of(mapa.begin(), mapa.end(), [&](const auto& m) { return m.first == p[0]; })) continue;
        bool online = false;
        // Writing i + 1 < size() keeps the test right for an empty list, where size() - 1 would
        // wrap around. The last element is not compared.
        for (std::size_t i = 0; i + 1 < prijateljiOnline.size(); ++i) {
            if (prijateljiOnline[i] == p[0]) online = true;
        }
        mapa.emplace_back(p[0], FBPrijatelji{p[1], p[2], online});
    }
    // Two passes put online friends on top while each group keeps its list order: Ana offline, Ivo
    // online, Eva offline gives Ivo, Ana, Eva.
    for (bool online : {true, false}) {
        for (const auto& [id, f] : mapa) {
            if (f.isOnline == online) KreirajPrijatelja(id, f.onlineIme, f.onlineSlika, f.isOnline);
        }
    }
}

void Main_menu::KreirajPrijatelja(const std::string& ID, const std::string& ime, const std::string& slika,
                                  bool online) {
    engine::Object* sablon = engine::find("friend");
    engine::Object* roditelj = engine::find("friendParent");
    if (!sablon || !roditelj) return;
    engine::Object* red = engine::instantiate(sablon, roditelj);
    red->setActive(true);
    // Rows stack downwards from the template's place.
    red->setPosition(sablon->position().x,
                     sablon->position().y - 170.f * static_cast<float>(prijateljiPrefab.size()));
    if (engine::Object* t = prviSa(red, [](engine::Object* x) { return x->hasText(); })) t->text().set(ime);
    if (engine::Object* obrisi = red->findChild("btnDelete")) {
        obrisi->button().removeAllListeners();
        obrisi->button().onClick([this, ID, ime, slika] {
            PrijateljDeleteClick(ID, ime, slika);
            Zvuk::Play(Zvuk::Tipka);
        });
    }
    engine::Object* slikaObj = red->findChild("friendSlika");
    if (pomocnici::DugiID(ID)) {
        if (slikaObj) {
            const engine::Ref<engine::Object> cilj = slikaObj->ref();
            pomocnici::SlikaSaMreze(ID, [cilj](const Slika& s) {
                if (cilj) {
                    if (engine::Object* img = prvaSlika(cilj.get())) s.PrikaziNa(img->image());
                }
            });
        }
    } else if (engine::Object* img = prvaSlika(slikaObj)) {
        if (const auto broj = poruka::Broj(slika)) pomocnici::Avatar(*broj).PrikaziNa(img->image());
    }
    engine::Object* dugme =
        prviSa(red, [](engine::Object* x) { return x->hasButton() && x->name() != "btnDelete"; });
    if (online) {
        if (engine::Object* o = red->findChild("friendOnline")) {
            if (engine::Object* t = prviSa(o, [](engine::Object* x) { return x->hasText(); })) {
                t->text().set("ONLINE");
                // A dark green: pure green on the row's light plate could hardly be read.
                t->text().color = engine::Color{25, 115, 50, 255};
            }
        }
        if (dugme) dugme->button().onClick([this, ID] { PrijateljIzabranClick(ID); });
    } else if (dugme) {
        dugme->button().interactable = false;
    }
    prijateljiPrefab.push_back(red);
}

void Main_menu::PrijateljIzabranClick(const std::string& ID) {
    Zvuk::Play(Zvuk::Tipka);
    SakrijOglas();
    MultiplayerVrsta = Main_menu::PozivamPrijatelja;
    MultiplayerVrstaID = ID;
    if (server) {
        server->sendData("GmZ|" + igrac_ID + "|" + ID + "|" + igrac_ime + "|" +
                         std::to_string(igracSlikaNova));
    }
    engine::loadScene("Multiplayer");
}

void Main_menu::PrijateljDeleteClick(const std::string& ID, const std::string& ime,
                                     const std::string& slika) {
    engine::Object* dijalog = engine::find("BrisanjeDijalog");
    if (engine::Object* t = engine::find("brisanjeIme")) t->text().set(ime);
    engine::Object* brisanjeSlika = engine::find("brisanjeSlika");
    if (pomocnici::DugiID(ID)) {
        // The download can outlast the hub, so the callback checks that this controller still
        // lives and looks the picture object up again instead of keeping a pointer.
        auto ziv = engine::refTo(this);
        pomocnici::SlikaSaMreze(ID, [ziv](const Slika& s) {
            if (!ziv) return;
            if (engine::Object* b = engine::find("brisanjeSlika")) s.PrikaziNa(b->image());
        });
    } else if (brisanjeSlika) {
        if (const auto broj = poruka::Broj(slika)) pomocnici::Avatar(*broj).PrikaziNa(brisanjeSlika->image());
    }
    if (dijalog) dijalog->setActive(true);
    if (engine::Object* da = engine::find("brisanjeBtnDa")) {
        // The dialog is shared by all rows. Without removing the earlier handler, confirming for
        // one friend would also delete those for whom the dialog had been opened before.
        da->button().removeAllListeners();
        da->button().onClick([this, ID] { BrisanjeDaClick(ID); });
    }
}

void Main_menu::BrisanjeDaClick(const std::string& ID) {
    startRoutine("BrisanjePrijatelja", BrisanjePrijatelja(ID));
    if (engine::Object* dijalog = engine::find("BrisanjeDijalog")) dijalog->setActive(false);
}

// The ID is taken by value because the routine continues after its caller has returned, when a
// reference could already be dangling.
engine::Routine Main_menu::BrisanjePrijatelja(std::string ID) {
    const std::string id = igrac_ID;
    // Both IDs enter the hash, own ID first and the friend's second, in the same order as in the
    // query.
    const std::string hash = sifrovanje::Md5(id + ID + DecryptString(bazaKey));
    auto zahtjev =
        platform::http().get(DecryptString(bazaAdresaNOVA) + "brisiPrijatelja.php?ID=" + Baza::UAdresu(id) +
                             "&p=" + Baza::UAdresu(ID) + "&h=" + hash);
    co_await engine::untilDone(zahtjev);
    if (neuspjeh(*zahtjev)) PrikaziPoruku("Greška u komunikaciji sa bazom!");
    // The new list is built from prijateljiLista as it stands after the wait, so a list downloaded
    // meanwhile is not overwritten by an old copy. Repeated IDs are dropped on the way, keeping
    // the first.
    std::vector<std::string> nova;
    for (const auto& ulaz : prijateljiLista) {
        const std::string u = idUlaza(ulaz);
        if (u == ID) continue;
        if (std::any_of(nova.begin(), nova.end(), [&](const std::string& n) { return idUlaza(n) == u; }))
            continue;
        nova.push_back(ulaz);
    }
    prijateljiLista = std::move(nova);
    PrijateljiLista();
}

}  // namespace hub
