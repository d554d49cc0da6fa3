#include "platform/engine/detail/world.hpp"

#include <algorithm>

#include "platform/engine/detail/internal.hpp"

namespace engine::detail {

World& world() {
    // Never destroyed: objects, behaviours and routine frames still alive at exit would otherwise
    // be torn down during static destruction, calling into services already gone.
    static World* w = new World;
    return *w;
}

std::vector<Object*> orderedRoots() {
    auto& w = world();
    std::vector<Object*> out;
    out.reserve(w.roots.size());
    for (auto& r : w.roots) out.push_back(r.get());
    std::stable_sort(out.begin(), out.end(), [](const Object* a, const Object* b) {
        int sa = a->canvasPart() ? a->canvasPart()->sortOrder : 0;
        int sb = b->canvasPart() ? b->canvasPart()->sortOrder : 0;
        return sa < sb;
    });
    return out;
}

void walk(Object* o, const std::function<bool(Object*)>& fn) {
    if (!fn(o)) return;
    // By index: fn may add children; they are visited too.
    for (std::size_t i = 0; i < o->childCount(); ++i) walk(o->child(i), fn);
}

void walkAll(const std::function<bool(Object*)>& fn) {
    for (Object* r : orderedRoots()) walk(r, fn);
}

}  // namespace engine::detail
