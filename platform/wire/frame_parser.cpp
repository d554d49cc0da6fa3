/*
 * Cuts frames out of one buffer without copying their bodies. feed() discards what was consumed
 * and appends; next() uses findStart() to reach a start marker, then looks for the matching end
 * marker, remembering its place until that arrives. One feed() may complete several frames, so
 * next() is meant to be repeated until it gives nothing. A recorded error stops both until
 * reset().
 */
#include "platform/wire/frame_parser.hpp"

#include <algorithm>
#include <cstring>

#include "platform/wire/frames.hpp"

namespace wire {

namespace {

// Both start markers have the same length, so one look at a candidate decides.
static_assert(kMessageStart.size() == kSubscribeStart.size());
constexpr std::size_t kStartLength = kMessageStart.size();

bool startsWith(const char* p, std::string_view marker) {
    return std::memcmp(p, marker.data(), marker.size()) == 0;
}

}  // namespace

FrameParser::FrameParser(ParserLimits limits) : limits_(limits) {}

bool FrameParser::feed(std::string_view bytes) {
    if (failed()) return false;
    if (pos_ == buf_.size()) {
        buf_.clear();
        pos_ = 0;
    } else if (pos_ > 0) {
        buf_.erase(0, pos_);
        // Offsets move with the bytes: an open frame at 10 with its body at 17 ends up at 0 and 7.
        // Without an open frame they may be stale and lie below pos_, hence the clamp at zero.
        bodyStart_ -= std::min(bodyStart_, pos_);
        endSearch_ -= std::min(endSearch_, pos_);
        pos_ = 0;
    }
    if (buf_.size() + bytes.size() > limits_.maxBuffered) {
        error_ = ParserError::BufferTooLarge;
        return false;
    }
    buf_.append(bytes);
    return true;
}

bool FrameParser::findStart() {
    const char* data = buf_.data();
    std::size_t i = pos_;
    while (i < buf_.size()) {
        const void* hit = std::memchr(data + i, '_', buf_.size() - i);
        if (hit == nullptr) {
            pos_ = buf_.size();  // nothing here can begin a frame
            return false;
        }
        i = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
        if (buf_.size() - i < kStartLength) break;  // may be the head of a marker; keep it
        if (startsWith(data + i, kMessageStart)) {
            kind_ = FrameKind::Message;
        } else if (limits_.subscribeFrames && startsWith(data + i, kSubscribeStart)) {
            kind_ = FrameKind::Subscribe;
        } else {
            // Steps one byte, not a marker's length, since a marker may begin at the next
            // underscore, as in "___J2P__".
            ++i;
            continue;
        }
        pos_ = i;
        inFrame_ = true;
        bodyStart_ = endSearch_ = i + kStartLength;
        return true;
    }
    pos_ = i;
    return false;
}

std::optional<Frame> FrameParser::next() {
    if (failed()) return std::nullopt;
    if (!inFrame_ && !findStart()) return std::nullopt;

    const std::string_view end = kind_ == FrameKind::Message ? kMessageEnd : kSubscribeEnd;
    const std::string_view all(buf_);
    // Picks up where the last search stopped. With a 7-byte end marker and 100 bytes buffered,
    // that is offset 94, so a marker split between reads is still found.
    const std::size_t e = all.find(end, endSearch_);
    if (e == std::string_view::npos) {
        if (buf_.size() - pos_ >= limits_.maxFrame) {
            error_ = ParserError::FrameTooLarge;
            return std::nullopt;
        }
        // The tail may hold the first bytes of the end marker.
        endSearch_ = std::max(bodyStart_, buf_.size() - std::min(buf_.size(), end.size() - 1));
        return std::nullopt;
    }
    // A frame that arrives whole never met the check above, so its size is tested here too.
    if (e + end.size() - pos_ > limits_.maxFrame) {
        error_ = ParserError::FrameTooLarge;
        return std::nullopt;
    }
    Frame frame{kind_, all.substr(bodyStart_, e - bodyStart_)};
    pos_ = e + end.size();
    inFrame_ = false;
    return frame;
}

void FrameParser::reset() {
    buf_.clear();
    pos_ = 0;
    error_ = ParserError::None;
    inFrame_ = false;
    bodyStart_ = endSearch_ = 0;
}

void FrameParser::releaseMemory() {
    if (buffered() == 0) {
        std::string().swap(buf_);
        pos_ = 0;
        inFrame_ = false;
        bodyStart_ = endSearch_ = 0;
    }
}

}  // namespace wire
