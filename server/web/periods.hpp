#pragma once

#include <cstdint>

#include "server/web/store.hpp"

namespace web {

// Board keys of the local day, the week (from Monday) and the month that hold the moment.
BoardKeys boardKeysAt(std::int64_t seconds);

// The first second of the local day that holds the moment.
std::int64_t localDayStart(std::int64_t seconds);

}  // namespace web
