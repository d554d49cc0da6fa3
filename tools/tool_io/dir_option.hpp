#pragma once
// The command line of a tool that takes one folder and nothing else: "TOOL [FLAG DIR]".

#include <filesystem>
#include <optional>
#include <string_view>

namespace tool_io {

// The folder after `flag`, or `fallback` without one; nullopt (after printing the usage line for
// `tool` on stderr) on anything else.
std::optional<std::filesystem::path> dirOption(int argc, char** argv, std::string_view tool,
                                               std::string_view flag, const std::filesystem::path& fallback);

}  // namespace tool_io
