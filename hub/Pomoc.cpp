#include "hub/Pomoc.hpp"

#include <functional>

#include "hub/LobiEkrana.hpp"
#include "hub/Main_menu.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/PlatformaHuba.hpp"
#include "services/Zvuk.hpp"

namespace {

// A button missing from the layout is skipped, so the remaining ones still work.
void vezi(engine::Object* dugme, std::function<void()> handler) {
    if (dugme) dugme->button().onClick(std::move(handler));
}

}  // namespace

void Pomoc::start() {
    Main_menu::SakrijOglas();

    GlavniMeni = engine::find("GlavniMeni");
    PravilaIgre = engine::find("PravilaIgre");
    Bodovanje = engine::find("Bodovanje");
    LevelXP = engine::find("LevelXP");
    DodavanjePrijatelja = engine::find("DodavanjePrijatelja");
    IzadjiBtn = engine::find("IzadjiBtn");
    NazadBtn = engine::find("NazadBtn");
    MojeAPPBtn = engine::find("MojeAPPBtn");
    OceniBtn = engine::find("OcijeniBtn");
    PravilaBtn = engine::find("PravilaBtn");
    BodovanjeBtn = engine::find("BodovanjeBtn");
    LevelXPBtn = engine::find("LevelXPBtn");
    DodajPrijateljaBtn = engine::find("DodajPrijateljaBtn");

    vezi(IzadjiBtn, [this] { IzadjiBtnClick(); });
    vezi(NazadBtn, [this] { NazadBtnClick(); });
    vezi(MojeAPPBtn, [this] { MojeAPPBtnClick(); });
    vezi(OceniBtn, [this] { OceniBtnClick(); });
    vezi(PravilaBtn, [this] { PravilaBtnClick(); });
    vezi(BodovanjeBtn, [this] { BodovanjeBtnClick(); });
    vezi(LevelXPBtn, [this] { LevelXPBtnClick(); });
    vezi(DodajPrijateljaBtn, [this] { DodajPrijateljaBtnClick(); });

    // Called last, when all page pointers are set; a page not yet looked up would stay as the
    // layout left it.
    Prikazi(GlavniMeni);
}

// Hides every page before showing the chosen one, so callers need not know which was open. A null
// page leaves all of them hidden.
void Pomoc::Prikazi(engine::Object* stranica) {
    for (engine::Object* s : {GlavniMeni, PravilaIgre, Bodovanje, LevelXP, DodavanjePrijatelja}) {
        if (s) s->setActive(false);
    }
    if (stranica) stranica->setActive(true);
}

void Pomoc::update() {
    // However long the key is held, the hub is asked for once.
    if (engine::backKeyHeld() && !izlazim_) {
        izlazim_ = true;
        engine::loadScene("Pocetni_meni");
    }
}

void Pomoc::IzadjiBtnClick() {
    Zvuk::Play(Zvuk::Tipka);
    izlazim_ = true;
    engine::loadScene("Pocetni_meni");
}

void Pomoc::NazadBtnClick() {
    Zvuk::Play(Zvuk::Tipka);
    Prikazi(GlavniMeni);
}

void Pomoc::MojeAPPBtnClick() {
    Zvuk::Play(Zvuk::Tipka);
    // The maker's other apps; a link the store cannot open changes nothing here.
    platforma_huba::OtvoriNaseIgre();
}

void Pomoc::OceniBtnClick() {
    Zvuk::Play(Zvuk::Tipka);
    platforma_huba::OtvoriStranicuAplikacije();
}

void Pomoc::PravilaBtnClick() {
    Zvuk::Play(Zvuk::Tipka);
    Prikazi(PravilaIgre);
}

void Pomoc::BodovanjeBtnClick() {
    Zvuk::Play(Zvuk::Tipka);
    Prikazi(Bodovanje);
}

void Pomoc::LevelXPBtnClick() {
    Zvuk::Play(Zvuk::Tipka);
    Prikazi(LevelXP);
}

void Pomoc::DodajPrijateljaBtnClick() {
    Zvuk::Play(Zvuk::Tipka);
    Prikazi(DodavanjePrijatelja);
}

void Pomoc::onPause(bool paused) {
    LobiEkrana::Pauza(*this, paused, false);
}
