#include "platform/device/device_id.hpp"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

bool isId(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string hex(const unsigned char* bytes, size_t n) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        // High half first, so byte 0x3f becomes "3f".
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
    return out;
}

bool randomBytes(unsigned char* out, size_t n) {
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::getrandom(out + got, n - got, 0);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

}  // namespace

std::string deviceUniqueId(SettingsStore& settings) {
    const std::string stored = settings.getString(kDeviceIdSettingsKey);
    if (isId(stored)) return stored;
    unsigned char random[16];
    // Without randomness every install would share one ID; all zeros at least is never stored.
    if (!randomBytes(random, sizeof random)) return std::string(32, '0');
    const std::string made = hex(random, sizeof random);
    settings.setString(kDeviceIdSettingsKey, made);
    settings.save();
    return made;
}

}  // namespace platform
