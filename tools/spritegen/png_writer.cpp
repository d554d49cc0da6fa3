/*
 * Encodes RGBA pixels as a PNG in memory, then writes the result in one go. The rows are joined
 * with a filter byte before each, deflated as one block and wrapped in chunks.
 */
#include "tools/spritegen/png_writer.hpp"

#include <zlib.h>

#include <fstream>

namespace spritegen {

namespace {

// Most significant byte first, as PNG requires: 720 becomes 00 00 02 D0.
void put32(std::string& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void chunk(std::string& out, const char* type, const std::string& data) {
    // The length counts the data alone, while the checksum below also covers the four type
    // letters.
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::string body = type;
    body += data;
    out += body;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string pngBytes(int width, int height, const std::vector<std::uint8_t>& rgba) {
    const auto w = static_cast<std::size_t>(width);
    std::string raw;
    raw.reserve((w * 4 + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        raw.append(reinterpret_cast<const char*>(rgba.data()) + static_cast<std::size_t>(y) * w * 4, w * 4);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    // packedSize goes in as the buffer's capacity and comes out as the bytes used, hence the
    // resize after it.
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);

    std::string header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header += std::string{8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, no filter, no interlace

    std::string out = "\x89PNG\r\n\x1a\n";
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", "");
    return out;
}

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << pngBytes(width, height, rgba);
    // A failed open makes the insertion do nothing and leaves the stream failed, so this one
    // result covers opening, writing and flushing.
    return static_cast<bool>(out.flush());
}

}  // namespace spritegen
