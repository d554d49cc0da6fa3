#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

namespace web {

// Counts the open connections of each peer address, so one address cannot take every connection
// the server can hold.
class AddressLimiter {
public:
    explicit AddressLimiter(int perAddress) : perAddress_(perAddress) {}

    // Counts one more connection from the address; false (nothing counted) when it is at its limit.
    bool admit(const std::string& address);
    void release(const std::string& address);

private:
    int perAddress_;
    std::mutex mutex_;
    std::unordered_map<std::string, int> open_;
};

}  // namespace web
