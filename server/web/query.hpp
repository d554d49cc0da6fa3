#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace web {

// Decodes percent escapes (and '+' as a blank, as HTML forms send it) exactly once. nullopt for a
// broken escape, a NUL byte or text that is not valid UTF-8.
std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace);

bool validUtf8(std::string_view text);

// Number of characters (code points) of valid UTF-8 text.
std::size_t utf8Length(std::string_view text);

// The parameters of a raw query string ("a=1&b=2"), decoded once. nullopt when a piece is broken
// or a name appears twice, so no one can slip a second value past the hash check.
using Params = std::map<std::string, std::string, std::less<>>;
std::optional<Params> parseQuery(std::string_view query);

// Splits a raw request target into its path and query parts.
struct Target {
    std::string_view path;
    std::string_view query;
};
Target splitTarget(std::string_view target);

}  // namespace web
