/*
 * Keeps one process-wide list of reset functions: registration appends to it or replaces a named
 * entry in place, and resetProgramState runs it front to back.
 */
#include "platform/engine/state_reset.hpp"

#include <utility>
#include <vector>

namespace engine {

namespace {
struct Entry {
    std::string name;  // empty: unnamed
    std::function<void()> reset;
};
std::vector<Entry>& registry() {
    // Built on first use, so static objects in other modules can register during start-up whatever
    // their order.
    static std::vector<Entry> r;
    return r;
}
}  // namespace

void registerStateReset(const std::string& name, std::function<void()> reset) {
    for (auto& e : registry()) {
        if (!name.empty() && e.name == name) {
            e.reset = std::move(reset);
            return;
        }
    }
    registry().push_back({name, std::move(reset)});
}

void registerStateReset(std::function<void()> reset) {
    registry().push_back({"", std::move(reset)});
}

void resetProgramState() {
    // By index: a reset may register another.
    for (std::size_t i = 0; i < registry().size(); ++i) {
        // A copy, since a reset that registers another may reallocate the vector while this one
        // runs.
        auto fn = registry()[i].reset;
        if (fn) fn();
    }
}

}  // namespace engine
