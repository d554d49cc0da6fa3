#pragma once
// How the relay reads a message text. Messages are either "|"-form ("MO|<ID>|<level>|<range>")
// or "#"-form ("<header>#<sender ID>#<payload>"); the first separator decides, so a "#"-form
// payload may hold "|". Field 0 is the kind, field 1 the claimed sender.

#include <optional>
#include <string_view>

namespace relay {

struct MessageForm {
    std::string_view kind;
    char separator = 0;  // '|', '#', or 0 when the text holds neither

    // Field n under the message's own separator; nothing when the text has fewer fields.
    std::optional<std::string_view> field(std::size_t n) const;

    std::string_view text;
};

MessageForm readForm(std::string_view text);

}  // namespace relay
