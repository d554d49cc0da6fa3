/*
 * Logs the first write past a bank's capacity; the flag is shared by arrays of every element type,
 * so later overruns stay silent.
 */
#include "util/NizBanke.hpp"

#include <string>

#include "platform/engine/log.hpp"

namespace niz_banke_detail {

void PrijaviPrekoracenje(std::size_t indeks, std::size_t kapacitet) {
    static bool prijavljeno = false;
    if (prijavljeno) return;
    prijavljeno = true;
    engine::logError("bank slot " + std::to_string(indeks) + " is past the capacity " +
                     std::to_string(kapacitet) + "; the line is dropped");
}

}  // namespace niz_banke_detail
