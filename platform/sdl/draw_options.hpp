#pragma once
// Where the desktop back end finds what it draws with.

#include <string>
#include <vector>

namespace platform::sdl {

struct DrawOptions {
    // Asset folders, searched in order; sprites are <folder>/sprites/<name>.png.
    std::vector<std::string> assetDirs;
    // Folder with DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    std::string fontDir = "/usr/share/fonts/truetype/dejavu";

    DrawOptions();  // assetDirs start as defaultAssetDirs()
};

// The asset folders a default DrawOptions starts with: {"assets"} until the program sets its own.
const std::vector<std::string>& defaultAssetDirs();
void setDefaultAssetDirs(std::vector<std::string> dirs);

// The first <folder>/<sub>/<name><ext> that exists, trying each extension in order, or "".
std::string findAsset(const std::vector<std::string>& assetDirs, const std::string& sub,
                      const std::string& name, const std::vector<std::string>& extensions);

}  // namespace platform::sdl
