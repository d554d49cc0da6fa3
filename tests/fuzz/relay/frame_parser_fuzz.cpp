// Feeds arbitrary bytes, cut into arbitrary pieces, to the frame parser and checks it against a
// plain whole-text reading of the same bytes, with and without tight bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wire/frame_parser.hpp"
#include "platform/wire/frames.hpp"

namespace {

// Owns its body, so collected frames stay comparable after the parser has moved on to further
// input.
struct Cut {
    wire::FrameKind kind;
    std::string body;
    bool operator==(const Cut&) const = default;
};

// The expected result, read from the whole text at once: take the earlier start marker, then the
// first matching end marker after it. A start without its end stops the search, even if complete
// frames follow inside it, because a parser would still be waiting for that end.
std::vector<Cut> reference(std::string_view text) {
    std::vector<Cut> out;
    std::size_t pos = 0;
    for (;;) {
        const auto m = text.find(wire::kMessageStart, pos);
        const auto s = text.find(wire::kSubscribeStart, pos);
        if (m == std::string_view::npos && s == std::string_view::npos) break;
        // npos is the largest size_t, so a missing marker loses this comparison to a found one.
        const bool message = m < s;
        const auto start = message ? m : s;
        const auto end = message ? wire::kMessageEnd : wire::kSubscribeEnd;
        // The message marker's length serves both kinds, which requires the two start markers to
        // be equally long.
        const auto e = text.find(end, start + wire::kMessageStart.size());
        if (e == std::string_view::npos) break;
        const auto bodyStart = start + wire::kMessageStart.size();
        out.push_back({message ? wire::FrameKind::Message : wire::FrameKind::Subscribe,
                       std::string(text.substr(bodyStart, e - bodyStart))});
        pos = e + end.size();
    }
    return out;
}

// Returns the frames read before the input ended or a bound was crossed; `failed` tells the two
// apart.
std::vector<Cut> parseInPieces(std::string_view text, std::string_view cuts, wire::ParserLimits limits,
                               bool& failed) {
    wire::FrameParser parser(limits);
    std::vector<Cut> out;
    std::size_t at = 0, c = 0;
    failed = false;
    while (at < text.size()) {
        // Cut bytes give pieces of 1 to 97 bytes: 0 gives 1, and 200 gives 1 + 200 % 97 = 7. The
        // unsigned cast keeps a high byte from turning negative. Once the cuts are used up, the
        // rest goes in as one piece.
        const std::size_t piece =
            c < cuts.size() ? 1 + static_cast<unsigned char>(cuts[c++]) % 97 : text.size() - at;
        const auto chunk = text.substr(at, piece);
        at += chunk.size();
        if (!parser.feed(chunk)) {
            failed = true;
            break;
        }
        // Finished frames are drained before the next piece, so the buffer check below measures
        // only what is left over.
        while (auto f = parser.next()) {
            const std::size_t overhead =
                wire::kMessageStart.size() +
                (f->kind == wire::FrameKind::Message ? wire::kMessageEnd.size() : wire::kSubscribeEnd.size());
            if (f->body.size() + overhead > limits.maxFrame) std::abort();  // within the frame bound
            out.push_back({f->kind, std::string(f->body)});
        }
        if (parser.failed()) {
            failed = true;
            break;
        }
        if (parser.buffered() > limits.maxBuffered) std::abort();
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // First byte: how many of the following bytes describe the cuts.
    if (size == 0) return 0;
    // The cap at size - 1 keeps the cuts inside the input: with data[0] = 40 and size 5, 40 % 32 =
    // 8 is lowered to 4, and the text is empty.
    const std::size_t cutBytes = std::min<std::size_t>(data[0] % 32, size - 1);
    const std::string_view cuts(reinterpret_cast<const char*>(data + 1), cutBytes);
    const std::string_view text(reinterpret_cast<const char*>(data + 1 + cutBytes), size - 1 - cutBytes);

    const auto expected = reference(text);

    wire::ParserLimits roomy;
    roomy.maxFrame = roomy.maxBuffered = 1 << 24;
    bool failed = false;
    // The call on the left sets `failed` before the right side reads it, as || evaluates in order.
    // With these bounds a failure counts as an error too.
    if (parseInPieces(text, cuts, roomy, failed) != expected || failed) std::abort();

    wire::ParserLimits tight;
    // Small enough for short inputs to cross, so the failure paths are reached as well.
    tight.maxFrame = 48;
    tight.maxBuffered = 160;
    const auto bounded = parseInPieces(text, cuts, tight, failed);
    // Up to a crossed bound the parser reads exactly what the whole text holds.
    if (bounded.size() > expected.size()) std::abort();
    // A failed run may stop early, but what it did return must be a prefix of the expected frames.
    for (std::size_t i = 0; i < bounded.size(); ++i) {
        if (!(bounded[i] == expected[i])) std::abort();
    }
    // No bound crossed: the same frames exactly.
    if (!failed && bounded.size() != expected.size()) std::abort();
    return 0;
}
