#pragma once
// The pulse of the marker of the player on turn: the marker's alpha falls and rises in fixed
// steps, one step at most per frame. IgracAktivan2 swings deeper and slower. The alpha is never
// clamped; drawing treats values outside 0..1 as transparent or opaque. Hiding the marker pauses
// the pulse where it stands.

#include "platform/engine/behaviour.hpp"

namespace engine {
struct Image;
}

class IgracAktivanPuls : public engine::Behaviour {
public:
    float vrijeme = 0;
    engine::Image* slika = nullptr;
    int brojac = 0;
    int broj = 1;
    float boja = 0;

    void start() override;
    void update() override;

    // The marker's alpha as the pulse keeps it (colour alpha times opacity).
    float Alfa() const;

protected:
    IgracAktivanPuls(float interval, int vrh, float korak) : interval_(interval), vrh_(vrh), korak_(korak) {}

private:
    void Korak();

    float interval_;
    int vrh_;
    float korak_;
};

class IgracAktivan : public IgracAktivanPuls {
public:
    IgracAktivan() : IgracAktivanPuls(0.005f, 80, 0.01f) {}
};

class IgracAktivan2 : public IgracAktivanPuls {
public:
    IgracAktivan2() : IgracAktivanPuls(0.01f, 70, 0.02f) {}
};
