#include "hub/OcjenaPrefs.hpp"

#include "hub/Main_menu.hpp"
#include "platform/settings/settings_store.hpp"
#include "services/PlatformaHuba.hpp"
#include "services/Zvuk.hpp"

namespace {
const char* const kOcjenio = "ocjena_ocjenio";
const char* const kBrojIgara = "ocjena_brojIgara";
}  // namespace

void OcjenaPrefs::Check() const {
    if (Main_menu::prvoStartovanje) return;
    auto& s = platform::settings();
    if (!s.has(kOcjenio)) {
        s.setInt(kOcjenio, 0);
        s.setInt(kBrojIgara, 0);
        s.save();
    }
    // Each key is tested on its own, so existing memories keep their contents when another is
    // missing.
    for (const char* kljuc : {"pitanje_Pitalo", "pitanje_Parovi", "pitanje_Asocijacije"}) {
        if (!s.has(kljuc)) {
            s.setString(kljuc, "0|0");
            s.save();
        }
    }
    Main_menu::prvoStartovanje = true;
}

int OcjenaPrefs::OdigranePartije() const {
    return platform::settings().getInt(kBrojIgara, 0);
}

void OcjenaPrefs::Dodaj() const {
    auto& s = platform::settings();
    // Once the flag is 1 the count stays at the 0 the button left.
    if (s.getInt(kOcjenio, 0) == 0) s.setInt(kBrojIgara, s.getInt(kBrojIgara, 0) + 1);
}

void OcjenaPrefs::OcjenaSada() const {
    Zvuk::Play(Zvuk::Tipka);
    auto& s = platform::settings();
    s.setInt(kOcjenio, 1);
    s.setInt(kBrojIgara, 0);
    platforma_huba::OtvoriStranicuAplikacije();
}

void OcjenaPrefs::OcjenaKasnije() const {
    Zvuk::Play(Zvuk::Tipka);
    platform::settings().setInt(kBrojIgara, 0);
}

void OcjenaPrefs::Ocjena_NePrikazuj() const {
    Zvuk::Play(Zvuk::Tipka);
    auto& s = platform::settings();
    s.setInt(kOcjenio, 1);
    s.setInt(kBrojIgara, 0);
}
