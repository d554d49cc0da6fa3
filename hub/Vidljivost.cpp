/*
 * Detects hiding with a per-frame check and showing with a gap between updates; both sides set
 * wasActive_, so one hide is reported once.
 */
#include "hub/Vidljivost.hpp"

#include "platform/engine/behaviour.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"

namespace {
int sljedeciBroj = 0;
}

// The pump holds a bare pointer to this object, so it must be removed before the object goes.
Vidljivost::~Vidljivost() {
    Stani();
}

void Vidljivost::Stani() {
    if (!pumpName_.empty()) engine::removeFramePump(pumpName_);
    pumpName_.clear();
}

void Vidljivost::Prati(engine::Behaviour* owner, std::function<void()> onHidden) {
    Stani();
    owner_ = owner;
    onHidden_ = std::move(onHidden);
    pumpName_ = "vidljivost#" + std::to_string(++sljedeciBroj);
    auto zivot = owner->lifeToken().watch();
    engine::addFramePump(pumpName_, [this, zivot] {
        // The life token is tested first, as owner_ may point to a destroyed component.
        if (zivot.expired() || !owner_ || !owner_->gameObject()) return;
        bool aktivan = owner_->gameObject()->activeInHierarchy() && owner_->enabled();
        if (wasActive_ && !aktivan && onHidden_) onHidden_();
        wasActive_ = aktivan;
    });
}

bool Vidljivost::UpravoPrikazan() {
    int frame = engine::frameCount();
    // After an update in frame 100, frame 101 or a second call in 100 gives false, and 105 gives
    // true. The starting value -10 makes the first update count as a showing.
    bool novo = frame != lastUpdateFrame_ + 1 && frame != lastUpdateFrame_;
    lastUpdateFrame_ = frame;
    wasActive_ = true;
    return novo;
}
