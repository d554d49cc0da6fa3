#pragma once
// 8-bit RGBA PNG files.

#include <cstdint>
#include <string>
#include <vector>

namespace spritegen {

// rgba: width * height * 4 bytes, rows top to bottom.
std::string pngBytes(int width, int height, const std::vector<std::uint8_t>& rgba);
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace spritegen
