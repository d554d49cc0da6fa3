#pragma once
// Tells a component when its object is shown and hidden. The engine calls update() only while the
// object is active, so a gap in the frames between two updates means the object was hidden in
// between and has just been shown again; hiding itself is seen by a frame pump, which runs whether
// the object is active or not.

#include <functional>
#include <string>

namespace engine {
class Behaviour;
}

class Vidljivost {
public:
    Vidljivost() = default;
    Vidljivost(const Vidljivost&) : Vidljivost() {}  // a copied component watches afresh
    Vidljivost& operator=(const Vidljivost&) = delete;
    ~Vidljivost();

    // Starts watching for hides of the owner's object; onHidden runs once per hide.
    void Prati(engine::Behaviour* owner, std::function<void()> onHidden);
    // From the owner's update(): true in the first update after the object was shown.
    bool UpravoPrikazan();
    // The owner hid its own object: the next update counts as a new showing even without a frame
    // in between.
    void Sakriven() { lastUpdateFrame_ = -10; }

private:
    void Stani();

    engine::Behaviour* owner_ = nullptr;
    std::function<void()> onHidden_;
    std::string pumpName_;
    int lastUpdateFrame_ = -10;
    bool wasActive_ = false;
};
