/*
 * Converts between encoded picture bytes and tightly packed RGBA rows with SDL_image. Decoding
 * looks at the declared size first, then loads, converts to RGBA and copies the rows into a
 * Picture. Encoding validates the Picture, lends its pixels to a surface and lets SDL_image write
 * through a Sink stream into a byte vector. Both directions report failure as a Result that
 * carries a text.
 */
#include "platform/image/image_codec.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

namespace platform {

namespace {

// call_once lets several threads make the first call at the same time, with one of them loading
// the codecs and the others waiting.
void ensureCodecs() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); });
}

// An SDL stream that appends everything written to a byte vector.
struct Sink {
    static SDL_RWops* open(Bytes& out) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        // The stream keeps only a pointer to the vector, so the vector must outlive the stream.
        rw->hidden.unknown.data1 = &out;
        rw->size = [](SDL_RWops* ops) -> Sint64 { return Sint64(target(ops).size()); };
        rw->seek = [](SDL_RWops* ops, Sint64 offset, int whence) -> Sint64 {
            // Encoders only ask where they are; writing always appends.
            if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END))
                return Sint64(target(ops).size());
            return -1;
        };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
            const auto* p = static_cast<const std::uint8_t*>(data);
            target(ops).insert(target(ops).end(), p, p + size * count);
            // SDL expects the number of items written here, not the number of bytes.
            return count;
        };
        // Closing frees the stream object alone; the vector stays with the caller, holding the
        // output.
        rw->close = [](SDL_RWops* ops) -> int {
            SDL_FreeRW(ops);
            return 0;
        };
        return rw;
    }
    static Bytes& target(SDL_RWops* ops) { return *static_cast<Bytes*>(ops->hidden.unknown.data1); }
};

std::string sdlError(const char* what) {
    const char* e = SDL_GetError();
    return std::string(what) + (e && *e ? std::string(": ") + e : std::string());
}

// The surface borrows the picture's pixels, so the picture must outlive it, and freeing the
// surface leaves the pixels alone. The cast is there because SDL takes a non-const pointer.
SDL_Surface* surfaceOf(const Picture& picture) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                              picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
}

std::optional<std::string> checkPicture(const Picture& picture) {
    if (picture.empty()) return std::string("picture is empty");
    if (picture.width > kMaxPictureSide || picture.height > kMaxPictureSide) {
        return std::string("picture is too large");
    }
    // A 2 x 3 picture must hold 24 bytes. The surface made from it takes width and height at their
    // word, so a shorter vector would be read past its end.
    if (picture.rgba.size() != size_t(picture.width) * size_t(picture.height) * 4) {
        return std::string("picture pixel data does not match its size");
    }
    return std::nullopt;
}

int bigEndian16(std::string_view b, size_t at) {
    // Going through uint8_t avoids sign extension of bytes from 0x80 up: 0x01 0x90 gives 256 + 144
    // = 400.
    return (std::uint8_t(b[at]) << 8) | std::uint8_t(b[at + 1]);
}

// The size a PNG or JPEG header declares, read before decoding: a few hostile bytes may declare a
// picture of many gigabytes, which the decoder would allocate (and clear) before failing.
std::optional<std::pair<long, long>> declaredSize(std::string_view b) {
    // A PNG starts with an 8-byte signature, a 4-byte chunk length and the name IHDR at offset 12.
    // Width follows at 16 and height at 20, hence the minimum of 24 bytes.
    if (b.size() >= 24 && b.substr(0, 8) == "\x89PNG\r\n\x1a\n" && b.substr(12, 4) == "IHDR") {
        const auto word = [&](size_t at) {
            return (long(bigEndian16(b, at)) << 16) | bigEndian16(b, at + 2);
        };
        return std::pair{word(16), word(20)};
    }
    if (b.size() < 4 || std::uint8_t(b[0]) != 0xFF || std::uint8_t(b[1]) != 0xD8) return std::nullopt;
    // After the two start bytes a JPEG is a chain of segments, walked here until one of them is a
    // frame header.
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (std::uint8_t(b[at]) != 0xFF) return std::nullopt;
        const std::uint8_t marker = std::uint8_t(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length follows
            at += 2;
            continue;
        }
        const size_t length = size_t(bigEndian16(b, at + 2));
        // C4, C8 and CC lie inside the frame header range but mean other things, so their bytes
        // must not be read as a size.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return std::nullopt;
            // From the marker on come 2 marker bytes, 2 length bytes, 1 precision byte, then
            // height at +5 and width at +7. The pair is returned width first.
            return std::pair{long(bigEndian16(b, at + 7)), long(bigEndian16(b, at + 5))};
        }
        if (marker == 0xDA || length < 2) return std::nullopt;  // image data before any frame header
        // The length counts its own two bytes but not the marker, so a segment of length 16 moves
        // the position by 18.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

Result<Picture> decodePicture(std::string_view bytes) {
    using R = Result<Picture>;
    if (bytes.empty()) return R::failure("no picture data");
    // The stream below takes its size as an int.
    if (bytes.size() > size_t(INT32_MAX)) return R::failure("picture data is too large");
    // Data without a readable size is not refused here; it goes on to the decoder, and the loaded
    // surface is checked against the same limit.
    if (const auto size = declaredSize(bytes);
        size && (size->first > kMaxPictureSide || size->second > kMaxPictureSide)) {
        return R::failure("picture has an unusable size");
    }
    ensureCodecs();
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!in) return R::failure(sdlError("cannot read picture data"));
    // Only the two formats pictures come in; the type hint keeps other decoders out of it.
    SDL_Surface* loaded = nullptr;
    // The IMG_is functions put the stream back where it was, so the loader starts at the first
    // byte.
    if (IMG_isJPG(in)) {
        // The 0 leaves the stream open, so that the one close below serves both formats and
        // unrecognised data alike.
        loaded = IMG_LoadTyped_RW(in, 0, "JPG");
    } else if (IMG_isPNG(in)) {
        loaded = IMG_LoadTyped_RW(in, 0, "PNG");
    }
    SDL_RWclose(in);
    if (!loaded) return R::failure(sdlError("not a JPEG or PNG picture"));
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxPictureSide || loaded->h > kMaxPictureSide) {
        SDL_FreeSurface(loaded);
        return R::failure("picture has an unusable size");
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return R::failure(sdlError("cannot convert picture"));

    Picture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.rgba.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because a surface's pitch may be larger than width * 4, while
    // Picture has no padding between rows.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(picture.rgba.data() + size_t(y) * size_t(rgba->w) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return R::success(std::move(picture));
}

namespace {

// Runs the steps both formats share. save gets the surface and the stream, returns 0 on success
// and has to see to closing the stream, since nothing here does.
template <class Save>
Result<Bytes> encodeWith(const Picture& picture, Save save) {
    using R = Result<Bytes>;
    if (auto problem = checkPicture(picture)) return R::failure(*problem);
    ensureCodecs();
    SDL_Surface* surface = surfaceOf(picture);
    if (!surface) return R::failure(sdlError("cannot wrap picture"));
    Bytes out;
    SDL_RWops* sink = Sink::open(out);
    int rc = sink ? save(surface, sink) : -1;
    SDL_FreeSurface(surface);
    // Empty output counts as failure even when save reports success.
    if (rc != 0 || out.empty()) return R::failure(sdlError("cannot encode picture"));
    return R::success(std::move(out));
}

}  // namespace

Result<Bytes> encodeJpeg(const Picture& picture, int quality) {
    // Quality is brought into 1 to 100: 0 becomes 1 and 150 becomes 100.
    if (quality < 1) quality = 1;
    if (quality > 100) quality = 100;
    // The 1 asks SDL_image to close the stream when done, which runs the close function set in
    // Sink.
    return encodeWith(
        picture, [quality](SDL_Surface* s, SDL_RWops* sink) { return IMG_SaveJPG_RW(s, sink, 1, quality); });
}

Result<Bytes> encodePng(const Picture& picture) {
    return encodeWith(picture, [](SDL_Surface* s, SDL_RWops* sink) { return IMG_SavePNG_RW(s, sink, 1); });
}

}  // namespace platform
