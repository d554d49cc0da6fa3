// kviz-soundgen: writes the game's sounds as WAV files.
//
//   kviz-soundgen [--output-dir DIR]     (default: the working folder)

#include <filesystem>
#include <iostream>
#include <string>

#include "tools/soundgen/recipes.hpp"
#include "tools/soundgen/wav_writer.hpp"
#include "tools/tool_io/dir_option.hpp"

// Renders each sound of a fixed table in turn and writes it as a WAV file into one folder,
// printing its length in seconds. The first file that cannot be written ends the run with code 1
// and leaves the earlier ones in place; code 2 means no folder came from the options.
int main(int argc, char** argv) {
    const auto option = tool_io::dirOption(argc, argv, "kviz-soundgen", "--output-dir", ".");
    if (!option) return 2;
    const std::filesystem::path& dir = *option;
    const struct {
        const char* name;
        soundgen::Clip (*make)();
    } sounds[] = {
        {"klik.wav", soundgen::keyClick}, {"sat.wav", soundgen::clockTick}, {"zvono.wav", soundgen::bell},
        {"pobjeda.wav", soundgen::win},   {"poraz.wav", soundgen::lose},    {"muzika.wav", soundgen::music},
    };
    // The error code is not read: if the folder cannot be made, the first write fails and reports
    // it.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const auto& s : sounds) {
        const auto clip = s.make();
        if (!soundgen::writeWav((dir / s.name).string(), clip)) {
            std::cerr << "kviz-soundgen: cannot write " << (dir / s.name).string() << "\n";
            return 1;
        }
        std::cout << s.name << ": " << static_cast<double>(clip.samples.size()) / clip.sampleRate << " s\n";
    }
    return 0;
}
