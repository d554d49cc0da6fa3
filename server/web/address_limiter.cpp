/*
 * Keeps a mutex-guarded count per address; each successful admit() needs one release().
 */
#include "server/web/address_limiter.hpp"

namespace web {

bool AddressLimiter::admit(const std::string& address) {
    std::lock_guard lock(mutex_);
    int& count = open_[address];
    if (count >= perAddress_) {
        // With a limit of zero, the lookup above has just created this entry, so it is removed
        // again.
        if (count == 0) open_.erase(address);
        return false;
    }
    ++count;
    return true;
}

void AddressLimiter::release(const std::string& address) {
    std::lock_guard lock(mutex_);
    auto it = open_.find(address);
    if (it == open_.end()) return;
    if (--it->second <= 0) open_.erase(it);
}

}  // namespace web
