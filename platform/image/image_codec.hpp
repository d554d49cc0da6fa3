#pragma once
// Turning picture bytes into pixels and back: JPEG and PNG in, JPEG (for uploads) and PNG out.
// Works without a window or a display.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.hpp"
#include "platform/base/picture.hpp"

namespace platform {

using Bytes = std::vector<std::uint8_t>;

// Pictures larger than this on either side are refused rather than decoded.
inline constexpr int kMaxPictureSide = 8192;

Result<Picture> decodePicture(std::string_view bytes);
Result<Bytes> encodeJpeg(const Picture& picture, int quality);
Result<Bytes> encodePng(const Picture& picture);

}  // namespace platform
