#pragma once
// 16-bit PCM mono WAV files.

#include <string>
#include <vector>

namespace soundgen {

struct Clip {
    int sampleRate = 44100;
    std::vector<float> samples;  // -1 to 1
};

std::string wavBytes(const Clip& clip);
bool writeWav(const std::string& path, const Clip& clip);

}  // namespace soundgen
