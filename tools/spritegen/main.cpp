// kviz-spritegen: draws the game's pictures as PNG files.
//
//   kviz-spritegen [--output-dir DIR]     (default: the working folder)

#include <filesystem>
#include <iostream>
#include <string>

#include "tools/spritegen/png_writer.hpp"
#include "tools/spritegen/sprites.hpp"
#include "tools/tool_io/dir_option.hpp"

int main(int argc, char** argv) {
    const auto option = tool_io::dirOption(argc, argv, "kviz-spritegen", "--output-dir", ".");
    // Exit code 2 means a bad command line, 1 a picture that could not be written.
    if (!option) return 2;
    const std::filesystem::path& dir = *option;
    std::error_code ec;
    // With an error code this does not throw; if the folder cannot be made, the first writePng
    // reports the failure.
    std::filesystem::create_directories(dir, ec);
    int written = 0;
    for (auto draw : {spritegen::drawAvatars, spritegen::drawIcons, spritegen::drawGameIcons,
                      spritegen::drawPieces, spritegen::drawSymbols, spritegen::drawPromo}) {
        // Each set is drawn whole before its files are written, and a failure leaves the files
        // already written in place. Sprites sharing a name would overwrite one another yet both be
        // counted.
        for (const auto& sprite : draw()) {
            const auto path = (dir / (sprite.name + ".png")).string();
            if (!spritegen::writePng(path, sprite.canvas.width(), sprite.canvas.height(),
                                     sprite.canvas.rgba())) {
                std::cerr << "kviz-spritegen: cannot write " << path << "\n";
                return 1;
            }
            ++written;
        }
    }
    std::cout << written << " pictures written to " << dir.string() << "\n";
    return 0;
}
