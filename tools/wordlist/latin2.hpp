#pragma once
// ISO 8859-2 (Latin-2), the encoding of the Bosnian spelling dictionary, to UTF-8.

#include <string>
#include <string_view>

namespace wordlist {

std::string latin2ToUtf8(std::string_view text);

}  // namespace wordlist
