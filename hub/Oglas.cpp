#include "hub/Oglas.hpp"

#include <string>

#include "platform/engine/clock.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "services/PlatformaHuba.hpp"

platform::VideoClip Oglas::KlipOglasa() {
    platform::VideoClip klip;
    // Counting ends at the first missing number: with files 0, 1 and 3 the clip has two frames.
    for (int n = 0; engine::assetPath("sprites/oglas_" + std::to_string(n) + ".png"); ++n) {
        klip.frames.push_back("oglas_" + std::to_string(n));
    }
    klip.framesPerSecond = 8;
    return klip;
}

void Oglas::awake() {
    image = &gameObject()->image();
    c = BojaF::Iz(image->color);
    videoToPlay = KlipOglasa();
    videoPlayer.setLooping(true);
    videoPlayer.setClip(videoToPlay);
    if (gameObject()->hasButton()) gameObject()->button().onClick([this] { OglasClick(); });
}

void Oglas::Boja(float alfa) {
    c.a = alfa;
    image->color = c.UBoju();
}

void Oglas::update() {
    videoPlayer.advance(engine::deltaTime());
    if (videoPlayer.isPlaying()) image->sprite = videoPlayer.currentFrame();
}

void Oglas::onEnable() {
    Boja(0);
    // One subscription per showing: setting the handler replaces any earlier one.
    videoPlayer.setPreparedHandler([this] { PokreniVideo(); });
    videoPlayer.prepare();
}

void Oglas::PokreniVideo() {
    Boja(1);
    image->sprite = videoPlayer.currentFrame();
    videoPlayer.play();
}

void Oglas::onDisable() {
    videoPlayer.stop();
    // Without this, a preparation finishing late could start the clip on a hidden object.
    videoPlayer.setPreparedHandler(nullptr);
}

void Oglas::OglasClick() {
    platforma_huba::OtvoriPromovisanuAplikaciju();
}
