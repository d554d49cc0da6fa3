#pragma once
// The earned-XP label of the match result screen: each time it is shown it reads the award of
// Main_menu::osvojeniXP ("XP +63", or "XP -10" for a negative one), grows, holds two seconds, fades out and
// hides itself. Hiding it stops the animation; it stays in the scene for the next showing.

#include <string>

#include "platform/engine/behaviour.hpp"
#include "util/BojaF.hpp"

namespace engine {
class Object;
}

class AnimacijaXP : public engine::Behaviour {
public:
    engine::Object* poeni = nullptr;  // the label; the component's own object
    BojaF c;

    void awake() override;
    void onEnable() override;

    // The label's text for an award.
    static std::string Natpis(int xp);

private:
    engine::Routine Animacija();

    bool prviPut_ = true;
};
