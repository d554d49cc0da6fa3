/*
 * Mixes tones sample by sample: addTone shapes a sum of sines with envelope and adds it to what
 * the buffer already holds, so callers can layer many. normalise and fadeOut then work on the mix
 * as a whole.
 */
#include "tools/soundgen/synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

// The state wraps modulo 2^32. Dropping its low 8 bits leaves 24, which a float holds exactly, and
// the division maps them to -1 up to just below 1.
float Noise::next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

float noteFrequency(int midiNote) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

namespace {

float envelope(const Tone& t, float time) {
    if (time < 0) return 0;
    float level;
    if (time < t.attack) {
        level = time / t.attack;
    } else {
        // The held time stops growing at duration, so the release starts from the level reached,
        // without a jump.
        const float held = std::min(time, t.duration) - t.attack;
        level = t.sustain + (1.0f - t.sustain) * std::exp(-std::max(held, 0.0f) / t.decay);
    }
    if (time > t.duration) level *= std::exp(-(time - t.duration) / t.release);
    return level;
}

}  // namespace

void addTone(std::vector<float>& buf, int sampleRate, const Tone& tone, bool wrap) {
    const float rate = static_cast<float>(sampleRate);
    // After 7 release times the tail is down to about 0.0009 of its level and is cut.
    const float length = tone.duration + tone.release * 7.0f;
    const auto first = static_cast<long>(tone.start * rate);
    const auto count = static_cast<long>(length * rate);
    const auto size = static_cast<long>(buf.size());
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (wrap) {
            // Needs a non-empty buffer, as the remainder by zero is undefined.
            at %= size;
        } else if (at >= size) {
            break;
        }
        const float time = static_cast<float>(i) / rate;
        float freq = tone.frequency;
        if (tone.vibratoDepth > 0) {
            freq *=
                1.0f + tone.vibratoDepth * std::sin(2.0f * std::numbers::pi_v<float> * tone.vibratoHz * time);
        }
        // Phase is summed in cycles rather than computed from time, so vibrato bends the pitch
        // without jumps in the wave.
        phase += static_cast<double>(freq) / rate;
        float v = tone.partials.empty() ? static_cast<float>(std::sin(2.0 * std::numbers::pi * phase)) : 0.0f;
        for (const auto& [multiple, amp] : tone.partials) {
            v += amp * static_cast<float>(std::sin(2.0 * std::numbers::pi * phase * multiple));
        }
        buf[static_cast<std::size_t>(at)] += tone.amplitude * envelope(tone, time) * v;
    }
}

void normalise(std::vector<float>& buf, float peak) {
    float max = 0;
    for (float s : buf) max = std::max(max, std::abs(s));
    // A silent buffer has no peak to divide by and stays as it is.
    if (max <= 0) return;
    for (float& s : buf) s *= peak / max;
}

void fadeOut(std::vector<float>& buf, int sampleRate, float seconds) {
    const auto n = std::min(buf.size(), static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)));
    for (std::size_t i = 0; i < n; ++i) {
        // Counts back from the end, so the last sample becomes exactly 0.
        buf[buf.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
    }
}

}  // namespace soundgen
