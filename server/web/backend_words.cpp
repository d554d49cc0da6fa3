/*
 * Counts a reported word in the store and replies with its count, after refusing words over 64
 * bytes or with control characters.
 */
#include "server/web/backend.hpp"

namespace web {

Reply Backend::wordReport(char kind, std::string_view word) {
    if (word.size() > checks::kMaxIdBytes) return text(replies::kError);
    for (char c : word)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return text(replies::kError);
    auto count = store_.countWord(kind, std::string(word), clock_.now());
    if (!count) return text(replies::kError);
    return text(std::to_string(*count));
}

}  // namespace web
