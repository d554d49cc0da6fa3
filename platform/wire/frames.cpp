/*
 * Joins markers and text into frames, sizing the output beforehand, and splits a subscribe body
 * back into its two parts.
 */
#include "platform/wire/frames.hpp"

namespace wire {

void appendMessage(std::string& out, std::string_view text) {
    out.reserve(out.size() + kMessageStart.size() + text.size() + kMessageEnd.size());
    out.append(kMessageStart);
    out.append(text);
    out.append(kMessageEnd);
}

std::string encodeMessage(std::string_view text) {
    std::string out;
    appendMessage(out, text);
    return out;
}

std::string encodeSubscribe(std::string_view channel, std::string_view id) {
    std::string out;
    out.reserve(kSubscribeStart.size() + channel.size() + 1 + id.size() + kSubscribeEnd.size());
    out.append(kSubscribeStart);
    out.append(channel);
    out.push_back('|');
    out.append(id);
    out.append(kSubscribeEnd);
    return out;
}

// The parts are views into text and last only as long as its bytes do. "a|b|c" gives channel "a"
// and ID "b|c".
SubscribeTarget splitSubscribe(std::string_view text) {
    const auto bar = text.find('|');
    if (bar == std::string_view::npos) return {text, {}};
    return {text.substr(0, bar), text.substr(bar + 1)};
}

}  // namespace wire
