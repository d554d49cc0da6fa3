#include "util/SjajDugmeta.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"

namespace sjaj_dugmeta {

engine::Routine Pulsiraj(engine::Object* sjaj, std::string boja) {
    if (!sjaj) co_return;
    engine::Color c = sjaj->image().color;
    if (boja == "bj") {
        c = engine::kWhite;
    } else if (boja == "cr") {
        c = engine::kRed;
    } else if (boja == "pl") {
        c = engine::kBlue;
    }
    c.a = 0;
    sjaj->image().color = c;
    sjaj->setActive(true);
    // Single precision, so the brightness runs 0.2 … 1.0, down to 0.0 and up again: three pulses.
    float nivo = 0.1f;
    float korak = 0.1f;
    for (int i = 0; i < 59; ++i) {
        nivo += korak;
        if (nivo > 1.0f) korak = -0.1f;
        if (static_cast<double>(nivo) < 0.1) korak = 0.1f;
        sjaj->image().color.a = static_cast<std::uint8_t>(std::lround(std::clamp(nivo, 0.0f, 1.0f) * 255.0f));
        co_await engine::seconds(0.02);
    }
    sjaj->setActive(false);
}

}  // namespace sjaj_dugmeta
