#include "social/Statistika.hpp"

#include <array>

#include "net/Poruka.hpp"
#include "platform/device/device_id.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/settings/settings_store.hpp"
#include "services/Zvuk.hpp"
#include "social/FormaPomoc.hpp"
#include "social/ListaBlokiranih.hpp"
#include "social/PorukaDijalog.hpp"
#include "social/ScenaDrustva.hpp"
#include "state/Main_menu.hpp"
#include "util/Tekst.hpp"
#include "util/Znakovi.hpp"

void Statistika::Registruj() {
    scena_drustva::Registruj<Statistika>("Statistika", [] {
        // Both panels get their controllers here, before the Statistika behaviour is added to the
        // camera.
        if (engine::Object* lista = engine::find("ListaBlokiranih")) lista->addBehaviour<ListaBlokiranih>();
        if (engine::Object* p = engine::find("PorukaDijalog")) p->addBehaviour<PorukaDijalog>();
    });
}

std::string Statistika::SkraceniID(const std::string& id) {
    // The ellipsis is added whatever the length: "a1b2c3d4e5" becomes "a1b2c3…".
    return znakovi::Prvih(id, 6) + "…";
}

void Statistika::Napisi(const char* ime, const std::string& tekst) {
    if (engine::Object* o = engine::find(ime)) o->text().set(tekst);
}

void Statistika::start() {
    Main_menu::SakrijOglas();
    if (engine::Object* b = engine::find("btnIzadji"))
        b->button().onClick([] { engine::loadScene("Pocetni_meni"); });
    ID_Prozor = engine::find("ID_Prozor");
    ID_Txt = engine::find("ID_Txt");
    porukaDijalog = engine::find("PorukaDijalog");
    btnListaBlokiranih = engine::find("btnListaBlokiranih");
    skidamPodatke = engine::find("SkidamPodatke");
    if (engine::Object* b = engine::find("btnSlika")) b->button().onClick([this] { SlikaClick(); });
    if (engine::Object* b = engine::find("btnIdOK")) b->button().onClick([this] { IdOKClick(); });
    if (btnListaBlokiranih) {
        btnListaBlokiranih->button().onClick([this] {
            ZvukTipka();
            forma::Prikazi(engine::find("ListaBlokiranih"), true);
        });
    }
    Napisi("Ime_igraca", Main_menu::igrac_ime);
    if (engine::Object* s = engine::find("Profil_slika")) Main_menu::igracSlika.PrikaziNa(s->image());
    Napisi("txtLevel", std::to_string(Main_menu::igrac_Level()));
    // Set by an earlier successful Rezultat, so the counts in Main_menu can be shown without a
    // request.
    if (Main_menu::resetovanaStatistika) {
        PrikaziStatistiku();
    } else {
        // The reply may come after the scene was left, so the callback holds a checked reference
        // instead of a bare this.
        auto ziv = engine::refTo(this);
        startRoutine("PrimiDataStatistika", Baza::PrimiDataStatistika([ziv](const std::string& odgovor) {
                         if (ziv) ziv->Rezultat(odgovor);
                     }));
    }
    if (ID_Txt) {
        // An "FB" login shows the whole account identifier; any other login shows only the
        // shortened device identifier.
        ID_Txt->text().set(Main_menu::logovanjeTip == "FB"
                               ? "FB = " + Main_menu::igrac_ID
                               : SkraceniID(platform::deviceUniqueId(platform::settings())));
    }
    Napisi("txtIgracXP",
           std::to_string(Main_menu::igrac_XP()) + "/" + std::to_string(Main_menu::igrac_XPSledeciNivo));
    if (Main_menu::listaBlokiranih.empty()) forma::Interaktivno(btnListaBlokiranih, false);
}

void Statistika::update() {
    // The key can stay held over several frames; izlazim_ lets only the first of them ask for the
    // scene change.
    if (engine::backKeyHeld() && !izlazim_) {
        izlazim_ = true;
        engine::loadScene("Pocetni_meni");
    }
}

void Statistika::Rezultat(const std::string& odgovor) {
    // Field 0 is skipped and fields 1 to 5 are the counts: "x|12|3|8|5|1" gives 12 series with 3
    // broken off, and 8 matches with 5 won and 1 drawn. Further fields are ignored.
    const auto polja = tekst::Podijeli(odgovor, '|');
    std::array<int, 5> brojevi{};
    bool ispravno = polja.size() >= 6;
    // The loop stops at the first field that is no number. The values wait in a local array, so a
    // bad reply leaves the counts in Main_menu untouched.
    for (std::size_t i = 0; ispravno && i < brojevi.size(); ++i) {
        const auto b = poruka::Broj(polja[i + 1]);
        ispravno = b.has_value();
        brojevi[i] = b.value_or(0);
    }
    // resetovanaStatistika stays false here, so the next visit to the scene asks again.
    if (!ispravno) {
        forma::Prikazi(skidamPodatke, false);
        PorukaDijalog::Prikazi(porukaDijalog, "Greška u komunikaciji sa bazom!!!");
        return;
    }
    Main_menu::statSingleUkupno = brojevi[0];
    Main_menu::statSinglePrekinutih = brojevi[1];
    Main_menu::statMultiUkupno = brojevi[2];
    Main_menu::statMultiPobjeda = brojevi[3];
    Main_menu::statMultiNerjesenih = brojevi[4];
    Main_menu::resetovanaStatistika = true;
    PrikaziStatistiku();
}

void Statistika::PrikaziStatistiku() {
    Napisi("txtSingleUkupno", std::to_string(Main_menu::statSingleUkupno));
    Napisi("txtSinglePrekinutih", std::to_string(Main_menu::statSinglePrekinutih));
    Napisi("txtMultiUkupno", std::to_string(Main_menu::statMultiUkupno));
    Napisi("txtMultiPobjeda", std::to_string(Main_menu::statMultiPobjeda));
    Napisi("txtMultiNerjesenih", std::to_string(Main_menu::statMultiNerjesenih));
    // Lost matches are not sent but derived: 8 played, 5 won and 1 drawn leave 2. The wider type
    // keeps the subtraction from overflowing int.
    const long long izgubljeni = static_cast<long long>(Main_menu::statMultiUkupno) -
                                 Main_menu::statMultiPobjeda - Main_menu::statMultiNerjesenih;
    Napisi("txtMultiIzgubljenih", std::to_string(izgubljeni));
    forma::Prikazi(skidamPodatke, false);
}

void Statistika::SlikaClick() {
    Zvuk::Play(Zvuk::Tipka);
    forma::Prikazi(ID_Prozor, true);
}

void Statistika::IdOKClick() {
    Zvuk::Play(Zvuk::Tipka);
    forma::Prikazi(ID_Prozor, false);
}

void Statistika::ZvukTipka() {
    Zvuk::Play(Zvuk::Tipka);
}

void Statistika::onPause(bool paused) {
    scena_drustva::LobiUPauzi(paused);
}
