#pragma once
// The window size the player left the game with, kept as "WIDTH HEIGHT" in a small file of the
// data folder so the next start opens the same window.

#include <optional>
#include <string>

namespace platform::sdl {

struct WindowSize {
    int width = 0, height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

inline constexpr const char* kWindowSizeFile = "window-size.txt";
inline constexpr int kMinWindowSide = 200;
inline constexpr int kMaxWindowSide = 16384;

// A size read from the file's text; nothing when it is not two sane numbers.
std::optional<WindowSize> parseWindowSize(const std::string& text);
std::optional<WindowSize> loadWindowSize(const std::string& dataDir);
// Writes through a temporary file and a rename, so a kill never leaves half a file.
std::optional<std::string> saveWindowSize(const std::string& dataDir, WindowSize size);

}  // namespace platform::sdl
