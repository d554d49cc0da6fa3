#pragma once
// Small building blocks for synthesised sounds: tones with envelopes mixed into a buffer.

#include <cstdint>
#include <vector>

namespace soundgen {

// Deterministic noise, so a rerun writes the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float next();

private:
    std::uint32_t state_;
};

float noteFrequency(int midiNote);

struct Tone {
    float frequency = 440;
    float start = 0;     // seconds
    float duration = 1;  // seconds the note is held
    float amplitude = 0.5f;
    float attack = 0.005f;
    float decay = 0.3f;    // time constant of the fall after the attack, while held
    float sustain = 0.0f;  // level the fall settles at, relative to the peak
    float release = 0.1f;
    // Partials as (multiple of the frequency, relative amplitude); none: the fundamental alone.
    std::vector<std::pair<float, float>> partials;
    float vibratoHz = 0;
    float vibratoDepth = 0;  // relative frequency swing
};

// Mixes the tone into buf. With wrap, samples past the end are added from the start, so that a
// buffer played in a loop has no seam.
void addTone(std::vector<float>& buf, int sampleRate, const Tone& tone, bool wrap = false);

void normalise(std::vector<float>& buf, float peak);
void fadeOut(std::vector<float>& buf, int sampleRate, float seconds);

}  // namespace soundgen
