/*
 * Builds the join and publish bytes for each wire protocol and turns what the server sends back
 * into message texts. The Protocol objects hold no state, while each call to decoder() makes a
 * fresh parser that keeps one stream's unread bytes. A caller feeds received bytes in, then calls
 * next until it returns false. The relay side leaves framing to the wire code; the Redis side
 * writes and parses RESP itself and drops replies that are not messages.
 */
#include "bench/relay/load_protocol.hpp"

#include <charconv>

#include "platform/wire/frame_parser.hpp"
#include "platform/wire/frames.hpp"

namespace relayload {

namespace {

class RelayDecoder : public Decoder {
public:
    RelayDecoder() : parser_(limits()) {}
    void feed(std::string_view bytes) override { parser_.feed(bytes); }
    bool next(std::string_view& text) override {
        auto f = parser_.next();
        if (!f) return false;
        text = f->body;
        return true;
    }

private:
    // Static because the constructor calls it before parser_ exists.
    static wire::ParserLimits limits() {
        wire::ParserLimits l;
        l.subscribeFrames = false;
        l.maxBuffered = 64 << 20;
        return l;
    }
    wire::FrameParser parser_;
};

class RelayProtocol : public Protocol {
public:
    const char* name() const override { return "relay"; }
    std::string join(const std::string& room, const std::string& id) const override {
        return wire::encodeSubscribe(room, id);
    }
    // The room name goes unused: the frame is built from the text alone, so membership has to come
    // from join.
    void appendPublish(std::string& out, const std::string&, std::string_view text) const override {
        wire::appendMessage(out, text);
    }
    std::unique_ptr<Decoder> decoder() const override { return std::make_unique<RelayDecoder>(); }
};

void appendBulk(std::string& out, std::string_view s) {
    out += '$';
    out += std::to_string(s.size());
    out += "\r\n";
    out.append(s);
    out += "\r\n";
}

// A command is an array of length-prefixed strings: {"HELLO", "3"} becomes *2, $5, HELLO, $1, 3,
// each ended by CRLF.
void appendCommand(std::string& out, std::initializer_list<std::string_view> parts) {
    out += '*';
    out += std::to_string(parts.size());
    out += "\r\n";
    for (auto p : parts) appendBulk(out, p);
}

// RESP3 values, read only as far as the driver needs: the payload of "message" pushes.
class RespDecoder : public Decoder {
public:
    // Consumed bytes are dropped only here, so a text returned by next, which points into buf_,
    // lasts until the following feed. Waiting for 64 KiB of consumed bytes avoids shifting the
    // buffer on every call.
    void feed(std::string_view bytes) override {
        if (pos_ > 0 && pos_ == buf_.size()) {
            buf_.clear();
            pos_ = 0;
        } else if (pos_ > (1 << 16)) {
            buf_.erase(0, pos_);
            pos_ = 0;
        }
        buf_.append(bytes);
    }

    bool next(std::string_view& text) override {
        for (;;) {
            std::string_view parts[3];
            int count = 0;
            // An incomplete value leaves pos_ where it was, so it is parsed again from its first
            // byte after more is fed.
            const std::size_t end = value(pos_, parts, count, true);
            if (end == npos) return false;
            pos_ = end;
            // A push of "message", room and "hi" gives count 3 and the text "hi". A subscribe
            // confirmation ends in an integer, which is not kept, so its count is 2 and it is
            // skipped.
            if (count == 3 && parts[0] == "message") {
                text = parts[2];
                return true;
            }
        }
    }

private:
    static constexpr std::size_t npos = std::string::npos;

    std::size_t line(std::size_t at, long& number) const {
        const auto e = buf_.find("\r\n", at);
        if (e == npos) return npos;
        number = 0;
        std::from_chars(buf_.data() + at, buf_.data() + e, number);
        return e + 2;
    }

    // End of the value that starts at `at`, or npos when it is not complete. For a top-level
    // aggregate, its first three string elements are kept in `parts`.
    std::size_t value(std::size_t at, std::string_view* parts, int& count, bool top) const {
        if (at >= buf_.size()) return npos;
        const char type = buf_[at];
        long n = 0;
        const std::size_t body = line(at + 1, n);
        if (body == npos) return npos;
        switch (type) {
            case '$':
            case '!':
            case '=': {
                // A negative length is a null string, with no bytes or closing CRLF after the
                // header.
                if (n < 0) return body;
                const std::size_t end = body + static_cast<std::size_t>(n) + 2;
                if (end > buf_.size()) return npos;
                if (!top && parts && count < 3) parts[count++] = std::string_view(buf_).substr(body, n);
                return end;
            }
            case '*':
            case '~':
            case '>':
            case '%':
            case '|': {
                // Maps count pairs, so %2 is followed by four values.
                const long items = (type == '%' || type == '|') ? 2 * n : n;
                std::size_t p = body;
                for (long i = 0; i < items; ++i) {
                    p = value(p, top ? parts : nullptr, count, false);
                    if (p == npos) return npos;
                }
                if (type == '|') return value(p, parts, count, top);  // attributes precede a reply
                return p;
            }
            default:
                return body;  // simple strings, errors, numbers, null, booleans...
        }
    }

    std::string buf_;
    std::size_t pos_ = 0;
};

class RedisProtocol : public Protocol {
public:
    const char* name() const override { return "redis"; }
    std::string join(const std::string& room, const std::string&) const override {
        std::string out;
        // HELLO goes first because a subscribed connection may send PUBLISH only under RESP3.
        appendCommand(out, {"HELLO", "3"});
        appendCommand(out, {"SUBSCRIBE", room});
        return out;
    }
    void appendPublish(std::string& out, const std::string& room, std::string_view text) const override {
        appendCommand(out, {"PUBLISH", room, text});
    }
    std::unique_ptr<Decoder> decoder() const override { return std::make_unique<RespDecoder>(); }
};

}  // namespace

std::unique_ptr<Protocol> relayProtocol() {
    return std::make_unique<RelayProtocol>();
}
std::unique_ptr<Protocol> redisProtocol() {
    return std::make_unique<RedisProtocol>();
}

}  // namespace relayload
