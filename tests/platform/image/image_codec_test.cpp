#include "platform/image/image_codec.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using platform::Picture;

namespace {

// Four flat quadrants, so JPEG's loss stays small away from the edges.
Picture quadrants(int w, int h) {
    Picture p;
    p.width = w;
    p.height = h;
    p.rgba.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = &p.rgba[(size_t(y) * w + x) * 4];
            bool right = x >= w / 2, bottom = y >= h / 2;
            px[0] = right ? 230 : 20;
            px[1] = bottom ? 200 : 40;
            px[2] = (right != bottom) ? 180 : 10;
            px[3] = 255;
        }
    }
    return p;
}

std::string asText(const platform::Bytes& b) {
    return std::string(b.begin(), b.end());
}

int maxDiffAt(const Picture& a, const Picture& b, int x, int y) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
        size_t i = (size_t(y) * a.width + x) * 4 + c;
        worst = std::max(worst, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    }
    return worst;
}

}  // namespace

TEST(ImageCodec, JpegRoundTripKeepsSizeAndColours) {
    Picture original = quadrants(300, 200);
    auto jpeg = platform::encodeJpeg(original, 60);
    ASSERT_TRUE(jpeg) << jpeg.error();
    ASSERT_GT(jpeg->size(), 4u);
    EXPECT_EQ((*jpeg)[0], 0xFF);
    EXPECT_EQ((*jpeg)[1], 0xD8);

    auto decoded = platform::decodePicture(asText(*jpeg));
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->width, 300);
    EXPECT_EQ(decoded->height, 200);
    for (auto [x, y] : {std::pair{40, 40}, {260, 40}, {40, 160}, {260, 160}}) {
        EXPECT_LE(maxDiffAt(original, *decoded, x, y), 12) << x << "," << y;
    }
}

TEST(ImageCodec, JpegIsDeterministicAndQualityMatters) {
    Picture p = quadrants(120, 120);
    // The upload check compares the stored size with a fresh encoding of the same picture.
    EXPECT_EQ(*platform::encodeJpeg(p, 60), *platform::encodeJpeg(p, 60));
    EXPECT_NE(platform::encodeJpeg(p, 60)->size(), platform::encodeJpeg(p, 100)->size());
}

TEST(ImageCodec, PngRoundTripIsExact) {
    Picture original = quadrants(33, 17);
    original.rgba[3] = 0;  // alpha survives PNG
    auto png = platform::encodePng(original);
    ASSERT_TRUE(png) << png.error();
    auto decoded = platform::decodePicture(asText(*png));
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->width, 33);
    EXPECT_EQ(decoded->height, 17);
    EXPECT_TRUE(decoded->rgba == original.rgba);
}

TEST(ImageCodec, BadBytesAndBadPicturesAreErrors) {
    auto png = *platform::encodePng(quadrants(64, 64));
    auto jpeg = *platform::encodeJpeg(quadrants(64, 64), 60);
    const std::string inputs[] = {
        "",
        "hello, not a picture",
        "<html><body>404</body></html>",
        asText(png).substr(0, 40),      // PNG signature and header, then nothing
        asText(jpeg).substr(0, 30),     // JPEG start, then nothing
        "BM" + std::string(100, '\0'),  // a format we do not take
    };
    for (const std::string& in : inputs) {
        auto r = platform::decodePicture(in);
        EXPECT_FALSE(r) << "input of " << in.size() << " bytes";
        EXPECT_FALSE(r.error().empty());
    }

    // Headers that declare a picture far beyond any we take are refused before decoding: the
    // decoder would first allocate and clear gigabytes for it.
    std::string huge = asText(jpeg);
    const auto frame = huge.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    huge.replace(frame + 5, 4, "\xEA\x60\xEA\x60");  // 60000 x 60000
    auto r = platform::decodePicture(huge);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("size"), std::string::npos) << r.error();
    // Just beyond the limit in one direction only, in both formats.
    huge = asText(jpeg);
    huge.replace(frame + 5, 4, "\x00\x40\x20\x01");  // 64 high, 8193 wide
    EXPECT_FALSE(platform::decodePicture(huge));
    std::string widePng = asText(png);
    widePng.replace(16, 4, std::string("\0\0\x20\x01", 4));
    EXPECT_FALSE(platform::decodePicture(widePng));

    Picture empty;
    EXPECT_FALSE(platform::encodeJpeg(empty, 60));
    Picture mismatched = quadrants(10, 10);
    mismatched.rgba.resize(10);
    EXPECT_FALSE(platform::encodeJpeg(mismatched, 60));
    EXPECT_FALSE(platform::encodePng(mismatched));
}
