/*
 * Keeps one JPEG file per ID in a folder, with the file name derived from the ID alone. Reads go
 * straight to the final path, while save fills a temporary file beside it and renames that into
 * place. No state is shared apart from the folder and a counter for temporary names.
 */
#include "server/web/picture_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace web {

namespace fs = std::filesystem;

bool PictureStore::prepare() const {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // The answer rests on this check, since create_directories also returns false for a folder
    // that already exists.
    return fs::is_directory(folder_, ec);
}

// Looks at the first three bytes only; the rest of the picture is not decoded.
bool PictureStore::looksLikeJpeg(std::string_view bytes) {
    return bytes.size() >= 4 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

// Two digits per byte: "A1" becomes "4131.jpg".
std::string PictureStore::pathOf(std::string_view id) const {
    static const char* hex = "0123456789abcdef";
    std::string name;
    for (char c : id) {
        auto b = static_cast<unsigned char>(c);
        name += hex[b >> 4];
        name += hex[b & 15];
    }
    return (fs::path(folder_) / (name + ".jpg")).string();
}

std::optional<std::uintmax_t> PictureStore::size(std::string_view id) const {
    std::error_code ec;
    auto bytes = fs::file_size(pathOf(id), ec);
    if (ec) return std::nullopt;
    return bytes;
}

std::optional<std::string> PictureStore::load(std::string_view id) const {
    std::ifstream in(pathOf(id), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool PictureStore::save(std::string_view id, std::string_view bytes) const {
    static std::atomic<unsigned> serial{0};
    std::string path = pathOf(id);
    // Process ID and counter keep simultaneous saves apart, and the same folder lets rename
    // replace the target in one step.
    std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Synced before the rename, so the final name never points to data not yet flushed.
    bool ok = done == bytes.size() && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failure.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace web
