#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace web {

// Pictures as JPEG files in one folder. A file's name is the hex of its Player ID's bytes, so no
// ID can name a path outside the folder.
class PictureStore {
public:
    static constexpr std::size_t kMaxBytes = 512 * 1024;

    explicit PictureStore(std::string folder) : folder_(std::move(folder)) {}

    // Creates the folder when missing; false when it cannot be used.
    bool prepare() const;

    static bool looksLikeJpeg(std::string_view bytes);

    std::optional<std::uintmax_t> size(std::string_view id) const;
    std::optional<std::string> load(std::string_view id) const;
    // Writes through a temporary file and a rename, so a reader never sees half a picture.
    bool save(std::string_view id, std::string_view bytes) const;

private:
    std::string pathOf(std::string_view id) const;
    std::string folder_;
};

}  // namespace web
