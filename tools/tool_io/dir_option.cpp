/*
 * Starts from the fallback and walks the arguments, giving up at the first it cannot use.
 */
#include "tools/tool_io/dir_option.hpp"

#include <iostream>

namespace tool_io {

std::optional<std::filesystem::path> dirOption(int argc, char** argv, std::string_view tool,
                                               std::string_view flag, const std::filesystem::path& fallback) {
    std::filesystem::path dir = fallback;
    for (int i = 1; i < argc; ++i) {
        // A flag without a folder after it is refused; if repeated, the last folder wins.
        if (argv[i] == flag && i + 1 < argc) {
            dir = argv[++i];
        } else {
            std::cerr << "usage: " << tool << " [" << flag << " DIR]\n";
            return std::nullopt;
        }
    }
    return dir;
}

}  // namespace tool_io
