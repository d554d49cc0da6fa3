/*
 * Builds the list of avatar pictures from the numbered sprite files and looks them up by number.
 * awake fills the list, so Avatar gives the empty picture until it has run.
 */
#include "util/AvatariHolder.hpp"

#include "platform/engine/resources.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/state_reset.hpp"

namespace {
const engine::StateReset kAvatariReset("AvatariHolder", [] { AvatariHolder::ResetState(); });
}

std::string AvatariHolder::ImeSprajta(int n) {
    return "avatar_" + std::to_string(n);
}

void AvatariHolder::awake() {
    // Every copy carries the set; only the first one keeps itself across scene loads.
    int broj = 0;
    while (engine::assetPath("sprites/" + ImeSprajta(broj) + ".png")) ++broj;
    if (broj < kNajmanjeAvatara) broj = kNajmanjeAvatara;
    AvatariSlike.clear();
    for (int n = 0; n < broj; ++n) AvatariSlike.push_back(Slika{ImeSprajta(n), nullptr});
    // Later copies have filled their own list by now and only skip the step that makes the object
    // persistent.
    if (created) return;
    created = true;
    engine::dontDestroyOnLoad(gameObject());
}

Slika AvatariHolder::Avatar(int broj) const {
    if (broj < 0 || broj >= static_cast<int>(AvatariSlike.size())) return {};
    return AvatariSlike[static_cast<std::size_t>(broj)];
}
