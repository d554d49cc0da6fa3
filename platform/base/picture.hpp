#pragma once
// A decoded picture in memory: the form in which downloaded avatars, profile pictures and
// screenshots move between the platform services and the engine.

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom

    bool empty() const { return width <= 0 || height <= 0; }
};

using PicturePtr = std::shared_ptr<const Picture>;

}  // namespace platform
