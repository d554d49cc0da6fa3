#pragma once
// Keeps the SDL subsystems, SDL_image and SDL_ttf open while an owner is alive. SDL and SDL_ttf
// count their own initialisations, so a window, an offscreen render and the mixer can each hold
// one without stepping on each other.

#include <cstdint>
#include <memory>
#include <string>

namespace platform::sdl {

class SdlLibraries {
public:
    // subsystems: SDL_INIT_* flags (0 for offscreen drawing, which needs no video driver).
    // Returns nothing and sets error when a library does not start.
    static std::unique_ptr<SdlLibraries> open(std::uint32_t subsystems, std::string& error);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

private:
    explicit SdlLibraries(std::uint32_t subsystems) : subsystems_(subsystems) {}
    std::uint32_t subsystems_;
};

}  // namespace platform::sdl
