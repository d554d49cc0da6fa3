/*
 * Checks the sound and sprite files in the assets folder by decoding them with two small readers
 * of its own, readWav and readPng. A reader reports trouble by returning an object without samples
 * or with zero width, so the tests look at those before they use the content. The sounds are also
 * compared with a fresh run of kviz-soundgen. The last test goes the other way: it draws on a
 * spritegen canvas, writes a PNG and reads it back.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "tests/tools/tool_runner.hpp"
#include "tools/spritegen/canvas.hpp"
#include "tools/spritegen/png_writer.hpp"
#include "tools/spritegen/shapes.hpp"

namespace {

namespace fs = std::filesystem;
using tools_test::readFile;

const fs::path kSounds = fs::path(KVIZ_ASSETS_DIR) / "sounds";
const fs::path kSprites = fs::path(KVIZ_ASSETS_DIR) / "sprites";

// Reads four bytes with the lowest first, so 44 AC 00 00 gives 0xAC44, which is 44100. The cast to
// unsigned char keeps bytes from 0x80 up from being sign-extended into the higher bits. The caller
// must make sure that four bytes exist at the offset.
std::uint32_t le32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// The same with the highest byte first, as PNG stores its numbers: 00 00 01 00 gives 256.
std::uint32_t be32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

struct Wav {
    int rate = 0, channels = 0, bits = 0, format = 0;
    std::vector<std::int16_t> samples;
    // Counts one sample per moment, so the length is right for mono clips, and the rate check
    // keeps an unread file from dividing by zero.
    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};

// Expects the plain 44-byte header with the data chunk right behind a 16-byte format chunk; a file
// with another chunk in between comes back without samples. After such a late failure the header
// fields are already filled in, so callers have to test samples and not rate.
Wav readWav(const fs::path& path) {
    const std::string b = readFile(path);
    Wav w;
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 8, "WAVEfmt ") != 0) return w;
    // The format and the channel count are 16-bit fields next to each other. Reading 32 bits at
    // offset 20 brings the channel count along in the upper half, and the mask removes it.
    w.format = static_cast<int>(le32(b, 20) & 0xFFFF);
    w.channels = static_cast<int>(le32(b, 22) & 0xFFFF);
    w.rate = static_cast<int>(le32(b, 24));
    w.bits = static_cast<int>(le32(b, 34) & 0xFFFF);
    if (b.compare(36, 4, "data") != 0) return w;
    const std::uint32_t bytes = le32(b, 40);
    if (44 + bytes > b.size()) return w;
    w.samples.resize(bytes / 2);
    std::memcpy(w.samples.data(), b.data() + 44, bytes);
    return w;
}

TEST(GameSounds, AreShortMonoPcmClipsOfTheRightLength) {
    // Equal limits ask for an exact length: sat.wav must hold precisely as many samples as its
    // rate.
    const struct {
        const char* name;
        double minSeconds, maxSeconds;
    } sounds[] = {
        {"klik.wav", 0.01, 0.1},  // the key click must answer a tap at once
        {"sat.wav", 1.0, 1.0},    // one tick and tock, looped
        {"zvono.wav", 0.5, 4.0}, {"pobjeda.wav", 0.5, 4.0},
        {"poraz.wav", 0.5, 4.0}, {"muzika.wav", 20.0, 30.0},  // a calm loop
    };
    for (const auto& s : sounds) {
        SCOPED_TRACE(s.name);
        const Wav w = readWav(kSounds / s.name);
        // An unreadable file ends the test here, before its zero fields cause a row of misleading
        // failures.
        ASSERT_FALSE(w.samples.empty());
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bits, 16);
        EXPECT_GE(w.seconds(), s.minSeconds);
        EXPECT_LE(w.seconds(), s.maxSeconds);
        int peak = 0;
        // The peak is kept as an int because the lowest sample, -32768, has no positive
        // counterpart in 16 bits.
        for (auto v : w.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 8000) << "audible";
        EXPECT_LT(peak, 32000) << "not clipped";
    }
}

TEST(GameSounds, LoopsHaveNoSeam) {
    const Wav music = readWav(kSounds / "muzika.wav");
    ASSERT_GT(music.samples.size(), 2u);
    // Across the loop point the wave moves no more than it does between any two samples inside.
    int largestStep = 0;
    for (std::size_t i = 1; i < music.samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(music.samples[i] - music.samples[i - 1]));
    }
    // When the clip repeats, the last sample is followed by the first. With samples 0, 300, 100
    // the largest inner step is 300 and the step back to the start is 100, which passes; a larger
    // jump than any inside could be heard as a click.
    EXPECT_LE(std::abs(music.samples.front() - music.samples.back()), largestStep);

    const Wav tick = readWav(kSounds / "sat.wav");
    ASSERT_FALSE(tick.samples.empty());
    // The tock has died away before the tick comes round again.
    for (std::size_t i = tick.samples.size() - 2000; i < tick.samples.size(); ++i) {
        // The limit is 50 out of a possible 32767, over the last 2000 samples.
        ASSERT_LT(std::abs(tick.samples[i]), 50) << i;
    }
}

TEST(GameSounds, AreWhatTheGeneratorWritesToday) {
    tools_test::TempDir dir;
    const auto run = tools_test::runTool("kviz-soundgen", {"--output-dir", dir.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const auto name = entry.path().filename();
        const Wav fresh = readWav(entry.path()), committed = readWav(kSounds / name);
        // Equal lengths are required first, because the loop below uses one index for both clips.
        ASSERT_EQ(fresh.samples.size(), committed.samples.size()) << name;
        // One step of rounding apart at most, whatever the compiler's optimisation.
        std::size_t apart = 0;
        for (std::size_t i = 0; i < fresh.samples.size(); ++i) {
            // A sample of 1200 against 1201 passes, while 1200 against 1202 is counted. Counting
            // gives one message per file and not one per sample.
            if (std::abs(fresh.samples[i] - committed.samples[i]) > 1) ++apart;
        }
        EXPECT_EQ(apart, 0u) << name
                             << " differs from its recipe: run kviz-soundgen --output-dir assets/sounds";
        ++files;
    }
    // Without this count an empty output folder would pass, since the loop would have nothing to
    // compare.
    EXPECT_EQ(files, 6);
}

// Width and height stay 0 unless the whole picture was decoded, which is how a failed read is
// recognised.
struct Png {
    int width = 0, height = 0;
    std::string pixels;  // RGBA rows
};

// Reads the PNGs the sprite generator writes: 8-bit RGBA, rows without filters.
Png readPng(const fs::path& path) {
    const std::string b = readFile(path);
    Png p;
    // 33 bytes are the 8-byte signature and the complete IHDR chunk: 4 for the length, 4 for the
    // type, 13 of data and 4 for the checksum. The fixed offsets used below are therefore inside
    // the file.
    if (b.size() < 33 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0) return p;
    const int w = static_cast<int>(be32(b, 16)), h = static_cast<int>(be32(b, 20));
    // Bit depth 8 and colour type 6, which is RGBA. Other kinds would have a different number of
    // bytes per pixel and break the row arithmetic.
    if (b[24] != 8 || b[25] != 6) return p;
    std::string idat;
    // A chunk is its data plus 12 bytes for length, type and checksum, so the IHDR at 8 with 13
    // bytes of data leads to 33. The IDAT parts are joined before unpacking because together they
    // form one zlib stream. The checksums are not compared.
    for (std::size_t pos = 8; pos + 12 <= b.size();) {
        const std::uint32_t n = be32(b, pos);
        if (b.compare(pos + 4, 4, "IDAT") == 0) idat.append(b, pos + 8, n);
        pos += 12 + n;
    }
    // Each row has one filter byte in front of its pixels: 256 by 256 needs (256 * 4 + 1) * 256 =
    // 262400 bytes. uncompress gets this as the room available and returns the size it really
    // filled, which must be the same.
    std::string raw(static_cast<std::size_t>((w * 4 + 1) * h), '\0');
    uLongf size = static_cast<uLongf>(raw.size());
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &size, reinterpret_cast<const Bytef*>(idat.data()),
                   static_cast<uLong>(idat.size())) != Z_OK ||
        size != raw.size()) {
        return p;
    }
    for (int y = 0; y < h; ++y) {
        const std::size_t row = static_cast<std::size_t>(y * (w * 4 + 1));
        // A filtered row would hold differences and not colours, so it counts as unreadable.
        if (raw[row] != 0) return p;
        p.pixels.append(raw, row + 1, static_cast<std::size_t>(w * 4));
    }
    // Set last, so that none of the early returns above leaves a size behind.
    p.width = w;
    p.height = h;
    return p;
}

// Alpha is the fourth byte of a pixel: in a picture 256 wide, (2, 2) is at (2 * 256 + 2) * 4 + 3 =
// 2059. The point must lie inside a picture that was read.
int alphaAt(const Png& p, int x, int y) {
    return static_cast<unsigned char>(p.pixels[static_cast<std::size_t>((y * p.width + x) * 4 + 3)]);
}

TEST(GamePictures, AvatarSetIsNumberedWithoutGapsAndEveryAvatarDiffers) {
    std::set<std::string> contents;
    int count = 0;
    // Counts up from avatar_0 and stops at the first number without a file, so pictures behind a
    // gap are not counted.
    while (fs::exists(kSprites / ("avatar_" + std::to_string(count) + ".png"))) {
        const auto path = kSprites / ("avatar_" + std::to_string(count) + ".png");
        SCOPED_TRACE(path.filename().string());
        const Png p = readPng(path);
        // The size must be certain before alphaAt indexes the pixels, which are empty after a
        // failed read.
        ASSERT_EQ(p.width, 256);
        ASSERT_EQ(p.height, 256);
        EXPECT_EQ(alphaAt(p, 2, 2), 0) << "round, with clear corners";
        EXPECT_EQ(alphaAt(p, 128, 128), 255);
        contents.insert(p.pixels);
        ++count;
    }
    // Index 0 is never offered for choice, so 1 to 16 are the player's choice.
    EXPECT_GE(count, 13);
    // Equal pictures fall together in the set, so one duplicate makes it smaller than the count.
    EXPECT_EQ(contents.size(), static_cast<std::size_t>(count));
}

TEST(GamePictures, EveryPictureTheScreensNameIsAValidPng) {
    const struct {
        const char* name;
        int width, height;
    } pictures[] = {
        {"slika_gost", 256, 256},
        {"slika_prazna", 256, 256},
        {"level_znacka", 160, 160},
        {"xp_traka_pozadina", 512, 48},
        {"xp_traka_puna", 512, 48},
        {"plocica", 160, 160},
        {"dugme", 320, 128},
        {"dugme_dupli", 320, 128},
        {"ikona_muzika_ukljucena", 128, 128},
        {"ikona_muzika_iskljucena", 128, 128},
        {"ikona_efekti_ukljuceni", 128, 128},
        {"ikona_efekti_iskljuceni", 128, 128},
        {"ikona_pomoc", 128, 128},
        {"ikona_podijeli", 128, 128},
        {"ikona_ocijeni", 128, 128},
        {"ikona_statistika", 128, 128},
        {"ikona_rang_lista", 128, 128},
        {"ikona_prijatelji", 128, 128},
        {"ikona_izlaz", 128, 128},
        {"ikona_nazad", 128, 128},
        {"slika_praznopolje", 128, 128},
        {"slika_trepko", 128, 128},
        {"slika_tref", 128, 128},
        {"slika_pik", 128, 128},
        {"slika_srce", 128, 128},
        {"slika_karo", 128, 128},
        {"slika_zvijezda", 128, 128},
        {"krug_crveni", 64, 64},
        {"krug_zuti", 64, 64},
        {"krug_prazan", 64, 64},
        {"igra_slova", 160, 160},
        {"igra_brojevi", 160, 160},
        {"igra_kombinacije", 160, 160},
        {"igra_pitalo", 160, 160},
        {"igra_parovi", 160, 160},
        {"igra_asocijacije", 160, 160},
    };
    for (const auto& pic : pictures) {
        // A missing or unreadable picture arrives as 0 by 0, so the size comparison also reports
        // that, with the name.
        const Png p = readPng(kSprites / (std::string(pic.name) + ".png"));
        EXPECT_EQ(p.width, pic.width) << pic.name;
        EXPECT_EQ(p.height, pic.height) << pic.name;
    }
    std::set<std::string> frames;
    for (int k = 0; k < 8; ++k) {
        const Png p = readPng(kSprites / ("oglas_" + std::to_string(k) + ".png"));
        EXPECT_EQ(p.width, 720) << k;
        EXPECT_EQ(p.height, 405) << k;
        frames.insert(p.pixels);
    }
    EXPECT_EQ(frames.size(), 8u) << "every frame of the clip moves";

    // The sum covers every file in the folder, named above or not, and must stay below 3145728
    // bytes.
    std::uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(kSprites)) total += e.file_size();
    EXPECT_LT(total, 3u * 1024 * 1024);
}

TEST(PictureWriter, WritesWhatWasDrawn) {
    spritegen::Canvas c(8, 4);
    c.fill(spritegen::roundRect(0, 0, 4, 4, 0), spritegen::rgb(255, 0, 0));
    c.fill(spritegen::roundRect(4, 0, 8, 4, 0), spritegen::rgb(0, 0, 255, 0.5f));
    tools_test::TempDir dir;
    ASSERT_TRUE(spritegen::writePng((dir / "t.png").string(), 8, 4, c.rgba()));
    const Png p = readPng(dir / "t.png");
    ASSERT_EQ(p.width, 8);
    ASSERT_EQ(p.height, 4);
    // Like alphaAt, but for any channel: 0 red, 1 green, 2 blue, 3 alpha. The points used below
    // keep clear of the edge where the two colours meet.
    const auto px = [&](int x, int y, int ch) {
        return static_cast<unsigned char>(p.pixels[static_cast<std::size_t>((y * 8 + x) * 4 + ch)]);
    };
    EXPECT_EQ(px(1, 1, 0), 255);
    EXPECT_EQ(px(1, 1, 3), 255);
    // Half-transparent blue keeps its full 255, so the colour is stored without being multiplied
    // by alpha. The alpha itself is 0.5 * 255 = 127.5, rounded up to 128.
    EXPECT_EQ(px(6, 2, 2), 255);
    EXPECT_EQ(px(6, 2, 3), 128);
    EXPECT_EQ(px(6, 2, 0), 0);
}

}  // namespace
