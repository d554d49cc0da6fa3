/*
 * Builds a whole WAV file in memory, then writes it in one go. The header is a fixed 44 bytes, and
 * numbers go out low byte first whatever the host's order.
 */
#include "tools/soundgen/wav_writer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace soundgen {

namespace {

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::string wavBytes(const Clip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts the bytes after this field: the key click's 1764 samples make 3528 bytes of data, so
    // 3564 here.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(clip.sampleRate));
    put32(out, static_cast<std::uint32_t>(clip.sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (float s : clip.samples) {
        // Beyond 1 the scaled value would not fit 16 bits and would wrap to the other sign.
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    }
    return out;
}

bool writeWav(const std::string& path, const Clip& clip) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << wavBytes(clip);
    // Flushing first brings out late write errors; a failed open also ends up as false here.
    return static_cast<bool>(out.flush());
}

}  // namespace soundgen
