#pragma once
// Incremental cutter for the relay's text stream. Bytes go in as they arrive, in pieces of any
// size; complete frames come out in order. Text outside frames is dropped, and so is an end
// marker that stands before any start marker. Bounds keep a hostile peer from growing the buffer:
// once one is crossed the parser stops and reports why, and the owner drops the connection.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wire {

enum class FrameKind { Message, Subscribe };

struct Frame {
    FrameKind kind;
    std::string_view body;  // valid until the next feed() or reset()
};

struct ParserLimits {
    std::size_t maxFrame = 64 * 1024;      // whole frame, markers included
    std::size_t maxBuffered = 256 * 1024;  // bytes held that have not come out as frames yet
    bool subscribeFrames = true;           // false on the client side: only the relay reads them
};

enum class ParserError { None, FrameTooLarge, BufferTooLarge };

class FrameParser {
public:
    explicit FrameParser(ParserLimits limits = {});

    // Adds received bytes. Returns false once a bound has been crossed; nothing more is taken.
    bool feed(std::string_view bytes);

    // The next complete frame, or nothing when more bytes are needed or a bound was crossed.
    std::optional<Frame> next();

    ParserError error() const { return error_; }
    bool failed() const { return error_ != ParserError::None; }

    // Bytes held that have not come out as frames (a partial frame, or a tail that may start one).
    std::size_t buffered() const { return buf_.size() - pos_; }
    std::size_t capacity() const { return buf_.capacity(); }

    // Forgets everything, the error included.
    void reset();

    // Gives back the buffer's memory when it holds nothing; for owners that keep many idle parsers.
    void releaseMemory();

private:
    bool findStart();

    ParserLimits limits_;
    std::string buf_;
    std::size_t pos_ = 0;  // first byte not yet consumed
    ParserError error_ = ParserError::None;

    // Set while a start marker has been seen and its end marker is awaited.
    bool inFrame_ = false;
    FrameKind kind_ = FrameKind::Message;
    std::size_t bodyStart_ = 0;
    std::size_t endSearch_ = 0;  // where the search for the end marker resumes
};

}  // namespace wire
