/*
 * Keeps one process-wide list of asset folders, copied into each default-constructed DrawOptions,
 * and finds files by testing the disk. Changing the list later leaves existing DrawOptions as they
 * were.
 */
#include "platform/sdl/draw_options.hpp"

#include <filesystem>

namespace platform::sdl {

namespace {
std::vector<std::string>& defaults() {
    static std::vector<std::string> dirs{"assets"};
    return dirs;
}
}  // namespace

DrawOptions::DrawOptions() : assetDirs(defaultAssetDirs()) {}

const std::vector<std::string>& defaultAssetDirs() {
    return defaults();
}
void setDefaultAssetDirs(std::vector<std::string> dirs) {
    defaults() = std::move(dirs);
}

std::string findAsset(const std::vector<std::string>& assetDirs, const std::string& sub,
                      const std::string& name, const std::vector<std::string>& extensions) {
    if (name.empty()) return "";
    std::error_code ec;
    for (const std::string& dir : assetDirs) {
        // Folders take priority over extensions: an earlier folder's last extension beats a later
        // folder's first.
        for (const std::string& ext : extensions) {
            std::filesystem::path p = std::filesystem::path(dir) / sub / (name + ext);
            if (std::filesystem::is_regular_file(p, ec)) return p.string();
        }
    }
    return "";
}

}  // namespace platform::sdl
