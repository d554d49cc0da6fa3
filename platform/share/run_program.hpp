#pragma once
// Starting a helper program (clipboard, link opener) directly, never through a shell, so no text
// we hand it can be read as a command. Its output is discarded.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The path of an executable found on PATH ("" when there is none). A name with a "/" is taken as
// a path and returned when it is executable.
std::string findProgram(const std::string& name);

// Runs argv with `input` on its standard input and waits up to `wait` for it to end (a helper that
// stays, like a clipboard owner, is left running and reaped later). Returns an error text, or
// nothing when it started (and, if it ended in time, exited 0).
std::optional<std::string> runProgram(const std::vector<std::string>& argv, std::string_view input,
                                      std::chrono::milliseconds wait);

}  // namespace platform
