/*
 * Reads, checks and writes the remembered window size. Loading and saving both treat an empty
 * folder name as nowhere to keep it.
 */
#include "platform/sdl/window_size_file.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform::sdl {

namespace fs = std::filesystem;

// Accepts "800 600" but not "800 600 x". Reading into long long lets the range check, 200 to 16384
// inclusive, come before the narrowing to int.
std::optional<WindowSize> parseWindowSize(const std::string& text) {
    std::istringstream in(text);
    long long w = 0, h = 0;
    if (!(in >> w >> h)) return std::nullopt;
    std::string extra;
    if (in >> extra) return std::nullopt;
    if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide)
        return std::nullopt;
    return WindowSize{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<WindowSize> loadWindowSize(const std::string& dataDir) {
    if (dataDir.empty()) return std::nullopt;
    std::ifstream in(fs::path(dataDir) / kWindowSizeFile);
    if (!in) return std::nullopt;
    std::string text(256, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cuts off the unused zero bytes, which the parser would otherwise take for extra text and
    // refuse.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return parseWindowSize(text);
}

// Returns nothing on success, otherwise the reason. A folder that cannot be created shows up as a
// failed write.
std::optional<std::string> saveWindowSize(const std::string& dataDir, WindowSize size) {
    if (dataDir.empty()) return std::string("no data folder");
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    const fs::path target = fs::path(dataDir) / kWindowSizeFile;
    const fs::path temp = fs::path(dataDir) / (std::string(kWindowSizeFile) + ".tmp");
    {
        std::ofstream out(temp, std::ios::trunc);
        out << size.width << ' ' << size.height << '\n';
        if (!out.flush()) return "cannot write " + temp.string();
    }
    fs::rename(temp, target, ec);
    if (ec) return "cannot replace " + target.string() + ": " + ec.message();
    return std::nullopt;
}

}  // namespace platform::sdl
