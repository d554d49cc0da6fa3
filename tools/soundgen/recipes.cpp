/*
 * Builds six sounds from sums of decaying tones and noise. Each recipe follows one path: a silent
 * clip of fixed length, parts mixed into it by addition, then normalise to set the final peak.
 * Because the mix is rescaled, the amplitudes inside a recipe only set the balance between its
 * parts. The one-shot sounds end with a fade, while the tick and the music go without it, since it
 * would leave a dip at each repeat.
 */
#include "tools/soundgen/recipes.hpp"

#include <cmath>

#include "tools/soundgen/synth.hpp"

namespace soundgen {

namespace {

constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;

// Rounds to the nearest sample, so a float product just under a whole number does not lose one:
// 0.04 s at 44100 gives 1764 zeros.
Clip silence(int rate, float seconds) {
    Clip c;
    c.sampleRate = rate;
    c.samples.assign(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate))), 0.0f);
    return c;
}

// The burst is cut after 8 decay times, when it is down to about 0.0003 of its level. Samples past
// the clip's end are dropped, not wrapped, and start must not be negative, because it is cast to
// an unsigned index.
void addNoiseBurst(Clip& c, float start, float decay, float amplitude, std::uint32_t seed) {
    Noise noise(seed);
    const auto first = static_cast<std::size_t>(start * static_cast<float>(c.sampleRate));
    const auto n = static_cast<std::size_t>(decay * 8 * static_cast<float>(c.sampleRate));
    float low = 0;
    for (std::size_t i = 0; i < n && first + i < c.samples.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(c.sampleRate);
        const float raw = noise.next();
        low += 0.35f * (raw - low);  // soften the hiss a little
        c.samples[first + i] += amplitude * std::exp(-t / decay) * (raw - low);
    }
}

}  // namespace

// The tone would ring for 0.03 + 7 * 0.003 = 0.051 s, longer than the 0.04 s clip, so addTone cuts
// it at the end and the 5 ms fade brings the cut down to zero.
Clip keyClick() {
    Clip c = silence(kEffectRate, 0.04f);
    Tone t;
    t.frequency = 1800;
    t.duration = 0.03f;
    t.attack = 0.0005f;
    t.decay = 0.006f;
    t.release = 0.003f;
    t.partials = {{1.0f, 1.0f}, {2.3f, 0.4f}};
    t.amplitude = 0.6f;
    addTone(c.samples, c.sampleRate, t);
    addNoiseBurst(c, 0, 0.002f, 0.5f, 7);
    normalise(c.samples, 0.6f);
    fadeOut(c.samples, c.sampleRate, 0.005f);
    return c;
}

Clip clockTick() {
    Clip c = silence(kEffectRate, 1.0f);
    // Each tone is over after 0.02 + 7 * 0.004 = 0.048 s, so the second ends near 0.55 s and the
    // rest is silence; the loop point therefore needs neither wrap nor fade.
    const struct { float at, freq, amp; } ticks[] = {{0.0f, 3100, 0.6f}, {0.5f, 2300, 0.45f}};
    for (const auto& k : ticks) {
        Tone t;
        t.frequency = k.freq;
        t.start = k.at;
        t.duration = 0.02f;
        t.attack = 0.0005f;
        t.decay = 0.005f;
        t.release = 0.004f;
        t.partials = {{1.0f, 1.0f}, {1.7f, 0.5f}};
        t.amplitude = k.amp;
        addTone(c.samples, c.sampleRate, t);
        addNoiseBurst(c, k.at, 0.0015f, k.amp, 11);
    }
    normalise(c.samples, 0.55f);
    return c;
}

Clip bell() {
    Clip c = silence(kEffectRate, 2.2f);
    // Partials of a struck bell: the hum below, the minor third, fifth and octave above.
    const std::pair<float, float> partials[] = {{0.5f, 0.4f},    {1.0f, 1.0f},    {1.183f, 0.5f},
                                                {1.506f, 0.35f}, {2.0f, 0.3f},    {2.514f, 0.2f},
                                                {2.662f, 0.15f}, {3.011f, 0.12f}, {4.166f, 0.08f}};
    for (const auto& [multiple, amp] : partials) {
        Tone t;
        t.frequency = 660 * multiple;
        t.duration = 2.2f;
        t.attack = 0.002f;
        // Higher partials die sooner: the one at 0.5 gets a time constant of about 1.79 s, the one
        // at 1 gets 1.1 s and the one at 4.166 about 0.41 s.
        t.decay = 1.1f / std::pow(multiple, 0.7f);
        t.release = 0.1f;
        t.amplitude = amp;
        addTone(c.samples, c.sampleRate, t);
    }
    normalise(c.samples, 0.7f);
    fadeOut(c.samples, c.sampleRate, 0.25f);
    return c;
}

Clip win() {
    Clip c = silence(kEffectRate, 1.9f);
    const std::vector<std::pair<float, float>> brass = {{1, 1}, {2, 0.35f}, {3, 0.2f}, {4, 0.1f}};
    const int run[] = {72, 76, 79, 84};  // C E G C
    for (int i = 0; i < 4; ++i) {
        Tone t;
        t.frequency = noteFrequency(run[i]);
        // Notes start 0.12 s apart but are held 0.13 s, so each runs into the next without a gap.
        t.start = 0.12f * static_cast<float>(i);
        t.duration = 0.13f;
        t.decay = 0.4f;
        t.sustain = 0.3f;
        t.release = 0.05f;
        t.partials = brass;
        t.amplitude = 0.3f;
        addTone(c.samples, c.sampleRate, t);
    }
    for (int note : {72, 76, 79, 84}) {
        Tone t;
        t.frequency = noteFrequency(note);
        // The chord enters just after the run's last note is let go at 0.49 s. Its tail would last
        // to 0.5 + 0.7 + 7 * 0.12 = 2.04 s, so the fade has to cover the cut at 1.9 s.
        t.start = 0.5f;
        t.duration = 0.7f;
        t.attack = 0.01f;
        t.decay = 0.5f;
        t.sustain = 0.4f;
        t.release = 0.12f;
        t.partials = brass;
        t.amplitude = 0.22f;
        t.vibratoHz = 5.5f;
        t.vibratoDepth = 0.004f;
        addTone(c.samples, c.sampleRate, t);
    }
    normalise(c.samples, 0.7f);
    fadeOut(c.samples, c.sampleRate, 0.2f);
    return c;
}

Clip lose() {
    Clip c = silence(kEffectRate, 2.4f);
    const struct {
        int note;
        float at, held;
    } steps[] = {{67, 0.0f, 0.3f}, {66, 0.35f, 0.3f}, {65, 0.7f, 0.3f}, {64, 1.05f, 0.95f}};
    for (const auto& s : steps) {
        Tone t;
        // An octave below the table: 67 to 64 become 55 to 52, a fall by semitones.
        t.frequency = noteFrequency(s.note - 12);
        t.start = s.at;
        t.duration = s.held;
        t.attack = 0.03f;
        t.decay = 1.0f;
        t.sustain = 0.8f;
        t.release = 0.06f;
        t.partials = {{1, 1}, {2, 0.5f}, {3, 0.3f}, {4, 0.2f}, {5, 0.1f}};
        t.amplitude = 0.3f;
        if (s.held > 0.5f) {
            t.vibratoHz = 5;
            t.vibratoDepth = 0.015f;
        }
        addTone(c.samples, c.sampleRate, t);
    }
    normalise(c.samples, 0.6f);
    fadeOut(c.samples, c.sampleRate, 0.15f);
    return c;
}

Clip music() {
    constexpr float beat = 0.75f;  // 80 beats a minute
    constexpr int beatsPerChord = 8;
    const struct {
        int bass;
        int tones[3];
    } chords[] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {53, 57, 60}}, {43, {55, 59, 62}}};
    // The literal 4, here and in the loop, is the number of chords: 0.75 * 8 * 4 = 24 s. A chord
    // added to the table needs both changed.
    Clip c = silence(kMusicRate, beat * beatsPerChord * 4);
    for (int k = 0; k < 4; ++k) {
        const float at = beat * beatsPerChord * static_cast<float>(k);
        const float length = beat * beatsPerChord;
        for (int note : chords[k].tones) {
            Tone pad;
            pad.frequency = noteFrequency(note);
            pad.start = at;
            pad.duration = length;
            pad.attack = 1.0f;
            pad.decay = 2.0f;
            pad.sustain = 0.7f;
            pad.release = 0.8f;
            pad.partials = {{1, 1}, {2, 0.15f}, {3, 0.05f}};
            pad.amplitude = 0.12f;
            pad.vibratoHz = 0.3f;
            pad.vibratoDepth = 0.002f;
            // A pad rings 7 * 0.8 = 5.6 s beyond its 6 s, under the next chord; for the last
            // chord, wrap carries this tail into the start of the clip.
            addTone(c.samples, c.sampleRate, pad, true);
        }
        const int arp[4] = {chords[k].tones[0] + 12, chords[k].tones[1] + 12, chords[k].tones[2] + 12,
                            chords[k].tones[0] + 24};
        // Indexes into arp: the first chord plays 72, 79, 76, 84, 79, 76, 84, 79, and then the
        // same again for its second four beats.
        const int pattern[8] = {0, 2, 1, 3, 2, 1, 3, 2};
        for (int step = 0; step < beatsPerChord * 2; ++step) {
            Tone pluck;
            pluck.frequency = noteFrequency(arp[pattern[step % 8]]);
            pluck.start = at + beat * 0.5f * static_cast<float>(step);
            pluck.duration = 0.3f;
            pluck.attack = 0.005f;
            pluck.decay = 0.35f;
            pluck.release = 0.2f;
            pluck.partials = {{1, 1}, {2, 0.25f}, {3, 0.08f}};
            pluck.amplitude = (step % 2 == 0) ? 0.10f : 0.07f;
            addTone(c.samples, c.sampleRate, pluck, true);
        }
        for (int half = 0; half < beatsPerChord / 2; ++half) {
            Tone bass;
            bass.frequency = noteFrequency(chords[k].bass);
            bass.start = at + beat * 2 * static_cast<float>(half);
            bass.duration = 1.4f;
            bass.attack = 0.02f;
            bass.decay = 1.0f;
            bass.sustain = 0.5f;
            bass.release = 0.3f;
            bass.partials = {{1, 1}, {2, 0.3f}};
            bass.amplitude = 0.18f;
            addTone(c.samples, c.sampleRate, bass, true);
        }
    }
    normalise(c.samples, 0.5f);
    return c;
}

}  // namespace soundgen
