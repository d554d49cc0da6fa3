#include "platform/sdl/sdl_libraries.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace platform::sdl {

std::unique_ptr<SdlLibraries> SdlLibraries::open(std::uint32_t subsystems, std::string& error) {
    if (subsystems != 0 && SDL_InitSubSystem(subsystems) != 0) {
        error = std::string("SDL: ") + SDL_GetError();
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        if (subsystems != 0) SDL_QuitSubSystem(subsystems);
        return nullptr;
    }
    // PNG support is built into SDL_image; the flags only preload the codec, so a failure here
    // shows up later as a sprite that does not load, not as a dead back end.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return std::unique_ptr<SdlLibraries>(new SdlLibraries(subsystems));
}

SdlLibraries::~SdlLibraries() {
    TTF_Quit();
    if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
}

}  // namespace platform::sdl
