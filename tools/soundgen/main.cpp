// kviz-soundgen: writes the game's sounds as WAV files.
//
//   kviz-soundgen [--output-dir DIR]     (default: the working folder)

#include <filesystem>
#include <iostream>
#include <string>

#include "tools/soundgen/recipes.hpp"
#include "tools/soundgen/wav_writer.hpp"

int main(int argc, char** argv) {
    std::filesystem::path dir = ".";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--output-dir" && i + 1 < argc) {
            dir = argv[++i];
        } else {
            std::cerr << "usage: kviz-soundgen [--output-dir DIR]\n";
            return 2;
        }
    }
    const struct {
        const char* name;
        soundgen::Clip (*make)();
    } sounds[] = {
        {"klik.wav", soundgen::keyClick}, {"sat.wav", soundgen::clockTick}, {"zvono.wav", soundgen::bell},
        {"pobjeda.wav", soundgen::win},   {"poraz.wav", soundgen::lose},    {"muzika.wav", soundgen::music},
    };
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
