#pragma once
// Turns a byte stream into UTF-8 text piece by piece. A character cut by the end of one read is
// held back and finished by the next; bytes that can never be UTF-8 become U+FFFD, so the text
// handed on is always valid.

#include <string>
#include <string_view>

namespace platform {

class Utf8Decoder {
public:
    std::string feed(std::string_view bytes);
    std::size_t pending() const { return carry_.size(); }
    void reset() { carry_.clear(); }

private:
    std::string carry_;
};

}  // namespace platform
