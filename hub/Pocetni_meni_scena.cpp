#include "hub/Pocetni_meni_scena.hpp"

#include <vector>

#include "hub/Main_menu.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/PozivZaPrijateljstvo.hpp"
#include "services/SlanjePrimanjeSlika.hpp"
#include "services/Zvuk.hpp"
#include "util/AvatariHolder.hpp"

namespace Pocetni_meni_scena {

namespace {
std::vector<std::function<void()>>& postavke() {
    static std::vector<std::function<void()>> p;
    return p;
}
}  // namespace

engine::Object* najnoviji(const std::string& ime) {
    // An older object of the name, kept from an earlier visit, comes first in tree order; the one
    // this layout just made is the last.
    const auto svi = engine::findAll(ime);
    return svi.empty() ? nullptr : svi.back();
}

void DodajPostavku(std::function<void()> postavka) {
    postavke().push_back(std::move(postavka));
}

namespace {
template <class T>
void dodaj(const std::string& ime) {
    if (engine::Object* o = najnoviji(ime); o && !o->getBehaviour<T>()) o->addBehaviour<T>();
}
}  // namespace

void Postavi() {
    dodaj<Zvuk>("Zvuk");
    dodaj<AvatariHolder>("Avatari");
    dodaj<SlanjePrimanjeSlika>("SkidanjeFBSlike");
    dodaj<PozivZaPrijateljstvo>("PozivZaPrijateljstvo");
    for (const auto& p : postavke()) p();
    if (engine::Object* kamera = najnoviji("Main Camera")) kamera->addBehaviour<hub::Main_menu>();
}

void Registruj() {
    engine::registerScene("Pocetni_meni", [] { Postavi(); });
}

}  // namespace Pocetni_meni_scena
