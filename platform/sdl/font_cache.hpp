#pragma once
// DejaVu Sans (regular and bold) opened at the pixel sizes in use.

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

class FontCache {
public:
    explicit FontCache(std::string fontDir) : fontDir_(std::move(fontDir)) {}
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font at a pixel size, or null when the font file cannot be opened (reported once).
    TTF_Font* get(int pixelSize, bool bold);

private:
    void closeAll();
    std::string fontDir_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool reported_[2] = {false, false};
};

}  // namespace platform::sdl
