#pragma once
// The relay's wire format: UTF-8 text on a TCP stream, no length prefix and nothing between
// frames. Clients send subscribe frames and message frames; the relay sends message frames only.
// Texts are not escaped, so a message text must not hold the end marker.

#include <string>
#include <string_view>

namespace wire {

inline constexpr std::string_view kMessageStart = "__J2P__";
inline constexpr std::string_view kMessageEnd = "__J3K__";
inline constexpr std::string_view kSubscribeStart = "__SUB__";
inline constexpr std::string_view kSubscribeEnd = "__ENDSUB__";

// "__J2P__<text>__J3K__"
std::string encodeMessage(std::string_view text);
void appendMessage(std::string& out, std::string_view text);

// "__SUB__<channel>|<id>__ENDSUB__"
std::string encodeSubscribe(std::string_view channel, std::string_view id);

// A subscribe text "<channel>|<id>": the channel runs up to the first "|", the rest is the
// subscriber's ID (empty when there is no "|").
struct SubscribeTarget {
    std::string_view channel;
    std::string_view id;
};
SubscribeTarget splitSubscribe(std::string_view text);

}  // namespace wire
