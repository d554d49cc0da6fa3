/*
 * Splits a text at the first "|" or "#" found in it; the views handed out point into the caller's
 * buffer, which must outlive them.
 */
#include "server/relay/message_form.hpp"

namespace relay {

MessageForm readForm(std::string_view text) {
    MessageForm form;
    form.text = text;
    const auto sep = text.find_first_of("|#");
    if (sep == std::string_view::npos) {
        form.kind = text;
        return form;
    }
    form.kind = text.substr(0, sep);
    form.separator = text[sep];
    return form;
}

std::optional<std::string_view> MessageForm::field(std::size_t n) const {
    if (separator == 0) {
        if (n == 0) return text;
        return std::nullopt;
    }
    // For "a|b|", field 2 starts at the end of the text and is empty, while field 3 is absent.
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto sep = text.find(separator, start);
        if (sep == std::string_view::npos) return std::nullopt;
        start = sep + 1;
    }
    const auto end = text.find(separator, start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace relay
