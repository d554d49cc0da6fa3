#pragma once
// The built-in avatars on the persistent hub object "Avatari", by index. An avatar number travels
// as decimal text in messages and selects AvatariSlike[number]; index 0 is never offered for
// choice.

#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "util/Slika.hpp"

class AvatariHolder : public engine::Behaviour {
public:
    void awake() override;

    std::vector<Slika> AvatariSlike;

    // The avatar of a number; the empty picture for a number outside the set.
    Slika Avatar(int broj) const;

    // Sprite name of avatar n under assets/sprites.
    static std::string ImeSprajta(int n);
    // Avatars at least in the set (index 0 included) when their files are missing.
    static constexpr int kNajmanjeAvatara = 13;

    static inline bool created = false;
    static void ResetState() { created = false; }
};
