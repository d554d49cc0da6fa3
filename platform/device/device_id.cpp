/*
 * Derives an identifier from the first usable machine ID file, or else keeps a random one in the
 * settings store. deviceUniqueId tries the two paths in order and returns a keyed digest without
 * touching the settings; the store is read, and perhaps written, only when no digest could be
 * made.
 */
#include "platform/device/device_id.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <fstream>

namespace platform {

namespace {

// Part of each derived ID: changing it would give every machine with a usable ID file a new
// identifier.
constexpr std::string_view kAppKey = "kviz/device-unique-id/v1";

bool isHex(const std::string& s, size_t length) {
    return s.size() == length && std::all_of(s.begin(), s.end(), [](char c) {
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

std::string readMachineId(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    // A machine ID is 32 lower-case hex digits; anything else (empty, "uninitialized") is unusable.
    return isHex(line, 32) && line != std::string(32, '0') ? line : std::string();
}

}  // namespace

std::string deviceUniqueId(SettingsStore& settings, const std::string& machineIdPath,
                           const std::string& fallbackPath) {
    std::string machine = readMachineId(machineIdPath);
    if (machine.empty()) machine = readMachineId(fallbackPath);
    if (!machine.empty()) {
        unsigned char mac[EVP_MAX_MD_SIZE];
        unsigned int len = 0;
        if (HMAC(EVP_sha256(), kAppKey.data(), static_cast<int>(kAppKey.size()),
                 reinterpret_cast<const unsigned char*>(machine.data()), machine.size(), mac, &len) &&
            len >= 16) {
            // SHA-256 yields 32 bytes; the first 16 make 32 digits, the length isHex demands of a
            // stored ID.
            return hex(mac, 16);
        }
    }
    std::string stored = settings.getString(kDeviceIdSettingsKey);
    // A malformed stored value fails this check and is replaced below.
    if (isHex(stored, 32)) return stored;
    unsigned char random[16];
    if (RAND_bytes(random, sizeof random) != 1) return std::string(32, '0');
    std::string made = hex(random, sizeof random);
    settings.setString(kDeviceIdSettingsKey, made);
    settings.save();
    return made;
}

}  // namespace platform
