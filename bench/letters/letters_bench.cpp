// The letters game's word list on this machine: the first load (decipher, split, long words,
// index), the word check against the plain scan it stands in for, the draw, and the memory the
// loaded list holds. Prints the figures and whether each is within its target.
//
//   letters_bench [WORD_LIST]      (default: the list the build generated)

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "games/letters/RijecnikTvorke.hpp"
#include "platform/crypto/string_cipher.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/state_reset.hpp"
#include "state/Main_menu.hpp"
#include "util/Sifrovanje.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

std::size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Lookups per second over the probes, as nanoseconds per lookup.
template <class F>
double nsPerCall(int calls, F&& f) {
    const auto t0 = Clock::now();
    for (int i = 0; i < calls; ++i) f(i);
    return std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / calls;
}

const char* verdict(bool ok) {
    return ok ? "ok" : "OVER TARGET";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : KVIZ_PLAIN_WORD_LIST;
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        std::fprintf(stderr, "letters_bench: cannot read %s\n", path.c_str());
        return 1;
    }
    const std::string plain((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    platform::cipher().setPassPhrase("letters-bench-pass-phrase");
    engine::setAssetOverride(tvorka::kAsset, sifrovanje::EncryptString(plain));

    // First use: decipher, split, long words, index.
    std::vector<double> loads;
    std::size_t heap = 0;
    for (int run = 0; run < 5; ++run) {
        engine::resetProgramState();
        platform::cipher().setPassPhrase("letters-bench-pass-phrase");
        malloc_trim(0);
        const std::size_t before = heapInUse();
        const auto t0 = Clock::now();
        tvorka::ucitavanje_rijeci();
        loads.push_back(ms(Clock::now() - t0));
        heap = std::max(heap, heapInUse() - before);
    }
    std::sort(loads.begin(), loads.end());
    const int n = Main_menu::ukupan;
    std::printf("word list: %d pieces, %d long words, %.1f MB plain\n", n, Main_menu::ukupno_dugi,
                static_cast<double>(plain.size()) / 1e6);
    std::printf("first load: median %.1f ms, best %.1f ms (target < 100 ms: %s)\n", loads[2], loads[0],
                verdict(loads[2] < 100));
    std::printf("loaded list in memory: %.1f MB, index %.1f MB of it (target < 30 MB: %s)\n",
                static_cast<double>(heap) / 1e6, static_cast<double>(tvorka::VelicinaIndeksa()) / 1e6,
                verdict(heap < std::size_t{30} * 1000 * 1000));

    // Probes: every tenth word as typed on the tiles (upper case), and as many words not in the list.
    const auto words = lines(plain);
    std::vector<std::string> probes;
    for (std::size_t i = 0; i < words.size(); i += 10) {
        probes.push_back(tvorka::Velika(words[i]));
        probes.push_back(tvorka::Velika(words[i]) + "Q");
    }
    int mismatches = 0;
    for (std::size_t i = 0; i < probes.size(); i += 97)
        if (tvorka::UListi(probes[i]) != tvorka::UListiLinearno(probes[i])) ++mismatches;
    const double indexed = nsPerCall(static_cast<int>(probes.size()), [&](int i) {
        volatile bool r = tvorka::UListi(probes[static_cast<std::size_t>(i)]);
        (void)r;
    });
    const double scanned = nsPerCall(200, [&](int i) {
        volatile bool r = tvorka::UListiLinearno(probes[static_cast<std::size_t>(i) * 97 % probes.size()]);
        (void)r;
    });
    std::printf(
        "word check: %.0f ns indexed, %.0f ns by the plain scan (%.0fx), %d different answers "
        "in %zu compared\n",
        indexed, scanned, scanned / indexed, mismatches, probes.size() / 97 + 1);

    // Growth with the list's size: a logarithmic check gains a little per doubling, a draw nothing.
    std::printf("%10s %14s %12s\n", "pieces", "check ns", "draw ns");
    for (int div : {16, 8, 4, 2, 1}) {
        std::string part;
        std::size_t taken = 0;
        for (std::size_t i = 0; i < words.size(); i += static_cast<std::size_t>(div), ++taken)
            part += words[i] + "\n";
        tvorka::UcitajTekst(part);
        const double check = nsPerCall(static_cast<int>(probes.size()), [&](int i) {
            volatile bool r = tvorka::UListi(probes[static_cast<std::size_t>(i)]);
            (void)r;
        });
        engine::seedRandom(1);
        const double draw = nsPerCall(20000, [&](int) {
            auto iz = tvorka::Izvuci();
            volatile int s = iz.broj_slova;
            (void)s;
        });
        std::printf("%10zu %14.0f %12.0f\n", taken, check, draw);
    }
    engine::setAssetOverride(tvorka::kAsset, std::nullopt);
    return mismatches == 0 ? 0 : 1;
}
