#pragma once
// The promotion of another app of the same maker: a short clip looping on an image while the
// object is shown, prepared afresh at each showing and stopped when hidden. The image stays
// invisible until the first frame is ready. A tap opens the promoted app's store page.

#include "platform/engine/behaviour.hpp"
#include "platform/video/video_player.hpp"
#include "util/BojaF.hpp"

namespace engine {
struct Image;
}

class Oglas : public engine::Behaviour {
public:
    void awake() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

    void OglasClick();
    void PokreniVideo();

    engine::Image* image = nullptr;
    platform::VideoClip videoToPlay;
    platform::VideoPlayer videoPlayer;
    BojaF c;

    // The clip made of the promotion frames under assets/sprites ("oglas_0", "oglas_1", ...).
    static platform::VideoClip KlipOglasa();

private:
    void Boja(float alfa);
};
