#include "platform/tcp/utf8_decoder.hpp"

namespace platform {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the sequence a lead byte starts, 0 when it cannot start one.
int sequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

// Whether the byte may stand at position i (1-based after the lead) of a sequence led by `lead`;
// the second byte's range is narrower for a few leads (no overlongs, surrogates or > U+10FFFF).
bool validFollower(unsigned char lead, int i, unsigned char b) {
    if (i == 1) {
        if (lead == 0xE0) return b >= 0xA0 && b <= 0xBF;
        if (lead == 0xED) return b >= 0x80 && b <= 0x9F;
        if (lead == 0xF0) return b >= 0x90 && b <= 0xBF;
        if (lead == 0xF4) return b >= 0x80 && b <= 0x8F;
    }
    return b >= 0x80 && b <= 0xBF;
}

}  // namespace

std::string Utf8Decoder::feed(std::string_view bytes) {
    std::string in = std::move(carry_);
    carry_.clear();
    in.append(bytes);
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        auto lead = static_cast<unsigned char>(in[i]);
        int len = sequenceLength(lead);
        if (len == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        if (len == 1) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        int good = 1;
        while (good < len && i + good < in.size() &&
               validFollower(lead, good, static_cast<unsigned char>(in[i + good]))) {
            ++good;
        }
        if (good == len) {
            out.append(in, i, static_cast<size_t>(len));
            i += static_cast<size_t>(len);
        } else if (i + good == in.size()) {
            carry_ = in.substr(i);  // the rest of this character has not arrived yet
            break;
        } else {
            out += kReplacement;
            i += static_cast<size_t>(good);
        }
    }
    return out;
}

}  // namespace platform
