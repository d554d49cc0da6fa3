// Deciphering a whole text asset and cutting it into lines, as a game does on its first start, and
// the per-value cost of the enciphered numbers that every score change pays.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/string_cipher.hpp"

namespace {

// Built once, on first use, and shared by both benchmarks, which call it before their timed loops.
const platform::StringCipher& benchCipher() {
    static platform::StringCipher c("bench1a2b3c4d5e6f7");
    return c;
}

// About 3 MB of word-list lines.
std::string makeAsset() {
    const char* syllables[] = {"ka", "lj", "nje", "šu", "dža", "ro", "či", "ćo", "đe", "ma", "tvo", "ri"};
    std::string text;
    // The fixed seed gives the same text on every run, so timings can be compared. The first line
    // has 2 + 12345 % 4 = 3 syllables.
    unsigned seed = 12345;
    while (text.size() < 3u * 1024 * 1024) {
        int parts = 2 + static_cast<int>(seed % 4);
        for (int i = 0; i < parts; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Uses the upper bits, since the low bits of such a generator repeat after a short
            // period.
            text += syllables[(seed >> 16) % 12];
        }
        text += '\n';
    }
    return text;
}

const std::string& enciphered() {
    static const std::string text = benchCipher().encryptString(makeAsset());
    return text;
}

void DecipherAndSplitAsset(benchmark::State& state) {
    // Fetched before the loop, so making and enciphering the text is not timed.
    const std::string& asset = enciphered();
    size_t lines = 0;
    for (auto _ : state) {
        auto plain = benchCipher().decryptString(asset);
        if (!plain) {
            state.SkipWithError(plain.error().c_str());
            break;
        }
        std::vector<std::string> words;
        words.reserve(400000);
        std::string_view rest = *plain;
        size_t start = 0;
        while (true) {
            size_t nl = rest.find('\n', start);
            if (nl == std::string_view::npos) {
                // The text ends with a line feed, so the last piece is empty and the count is one
                // above the number of line feeds: "a\nb\n" gives three.
                words.emplace_back(rest.substr(start));
                break;
            }
            words.emplace_back(rest.substr(start, nl - start));
            start = nl + 1;
        }
        lines = words.size();
        benchmark::DoNotOptimize(words.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
    // Counts enciphered bytes, not the plain text's.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(asset.size()));
}
BENCHMARK(DecipherAndSplitAsset)->Unit(benchmark::kMillisecond);

void ChangeEncipheredNumber(benchmark::State& state) {
    std::string field = benchCipher().encryptInt(0);
    for (auto _ : state) {
        // Each pass deciphers the previous result, so the number grows by one every time.
        field = benchCipher().encryptInt(benchCipher().decryptInt(field).valueOr(0) + 1);
        benchmark::DoNotOptimize(field.data());
    }
}
BENCHMARK(ChangeEncipheredNumber)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
