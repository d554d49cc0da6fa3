#pragma once

#include "app/options.hpp"

namespace app {

// Sets up the platform services and the back end, loads the first scene and runs until quit.
// Returns the process exit code.
int runProgram(const Options& options);

}  // namespace app
