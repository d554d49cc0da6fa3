#pragma once
// The one installed instance of a platform service for the whole program. Until one is installed,
// and whenever nothing is passed, a fresh Fallback stands in, so the service's accessor always has
// something to return.

#include <memory>
#include <utility>

namespace platform {

template <class Service, class Fallback = Service>
class ServiceSlot {
public:
    static Service& get() { return *slot(); }
    static void set(std::unique_ptr<Service> service) {
        slot() = service ? std::move(service) : std::make_unique<Fallback>();
    }

private:
    static std::unique_ptr<Service>& slot() {
        static std::unique_ptr<Service> instance = std::make_unique<Fallback>();
        return instance;
    }
};

}  // namespace platform
