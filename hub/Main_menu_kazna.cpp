#include <cmath>

#include "hub/Main_menu.hpp"
#include "platform/engine/object.hpp"
#include "platform/settings/settings_store.hpp"
#include "services/PlatformaHuba.hpp"
#include "util/LokalnoVrijeme.hpp"
#include "util/Objekti.hpp"
#include "util/Sifrovanje.hpp"

namespace {

using objekti::prikazi;

std::string odbrojavanje(double a) {
    // The fraction is cut off, so 10.9 s elapsed gives "350 s".
    return std::to_string(360 - static_cast<long long>(std::trunc(a))) + " s";
}

}  // namespace

namespace hub {

void Main_menu::KaznaProvjera() {
    auto& s = platform::settings();
    if (!s.has("kz")) return;
    const auto oznaka = sifrovanje::DecryptLong(s.getString("kz"));
    if (!oznaka) return;  // a mark that does not decipher is ignored
    const double proteklo = static_cast<double>(lokalno_vrijeme::Tikovi() - *oznaka) /
                            static_cast<double>(lokalno_vrijeme::kTikovaUSekundi);
    if (proteklo < 300) {
        prikazi(kaznaImg, true);
        if (oglasDugme && oglasDugme->hasButton()) oglasDugme->button().interactable = true;
        if (oglasDugmeText) {
            oglasDugmeText->text().set("Odgledajte reklamu i\nnastavite bez čekanja");
            oglasDugmeText->text().color = engine::kBlack;
        }
        if (kaznaTxt) kaznaTxt->text().set(odbrojavanje(proteklo));
        // One countdown at a time: a new press starts afresh from the real elapsed time.
        if (kaznaOdbr) stopRoutine(kaznaOdbr);
        kaznaOdbr = startRoutine("KaznaOdbrojavanje", KaznaOdbrojavanje(proteklo));
    } else {
        prikazi(kaznaImg, false);
    }
}

// Writes first and waits afterwards, so the label is right at once. From a = 358.4 it shows "2 s",
// then "1 s", and at 360.4 hides the panel.
engine::Routine Main_menu::KaznaOdbrojavanje(double a) {
    while (true) {
        if (kaznaTxt) kaznaTxt->text().set(odbrojavanje(a));
        co_await engine::seconds(1);
        a += 1;
        if (360 - a > 0) continue;
        prikazi(kaznaImg, false);
        // Reset so that nobody later tries to stop a routine that has already ended.
        kaznaOdbr = 0;
        co_return;
    }
}

void Main_menu::KaznaClick() {
    if (kaznaOdbr) {
        stopRoutine(kaznaOdbr);
        kaznaOdbr = 0;
    }
    prikazi(izborMulti, false);
}

void Main_menu::OdgledajReklamu() {
    if (oglasDugme && oglasDugme->hasButton()) oglasDugme->button().interactable = false;
    if (oglasDugmeText) {
        oglasDugmeText->text().set("UČITAVAM OGLAS...");
        oglasDugmeText->text().color = engine::kRed;
    }
    platforma_huba::UcitajNagradniVideo();
}

void Main_menu::UcitajOglas() {
    // A loaded video can still refuse to show, which is handled like a failed load.
    if (!platforma_huba::PrikaziNagradniVideo()) {
        KaznaClick();
        prikazi(OglasNijeUcitan, true);
    }
}

void Main_menu::NagradiOglas() {
    util.KaznaBrisanje();
    KaznaClick();
    // Must follow KaznaClick(), which hides this same panel.
    prikazi(izborMulti, true);
    prikazi(kaznaImg, false);
}

void Main_menu::ZatvorenOglas() {
    // Closed before its reward: the penalty stays, and so must the way to try again.
    if (!kaznaImg || !kaznaImg->activeSelf()) return;
    if (oglasDugme && oglasDugme->hasButton()) oglasDugme->button().interactable = true;
    if (oglasDugmeText) {
        oglasDugmeText->text().set("Odgledajte reklamu i\nnastavite bez čekanja");
        oglasDugmeText->text().color = engine::kBlack;
    }
}

void Main_menu::FailedOglas() {
    KaznaClick();
    prikazi(OglasNijeUcitan, true);
}

}  // namespace hub
