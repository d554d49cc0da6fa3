/*
 * Reads and writes whole files as raw bytes, with no line-ending changes. Each failure goes
 * through one helper that builds the message, and the caller sees an empty optional or false.
 */
#include "tools/tool_io/text_file.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tool_io {

namespace fs = std::filesystem;

namespace {

void fail(std::string* error, const std::string& what, const fs::path& path, const std::string& cause) {
    // Callers may pass null when they do not want the text.
    if (error) *error = "cannot " + what + " " + path.string() + ": " + cause;
}

}  // namespace

std::optional<std::string> readFile(const fs::path& path, std::string* error) {
    std::error_code ec;
    // A folder opens as a stream but has no bytes to give.
    if (fs::is_directory(path, ec)) {
        fail(error, "read", path, "it is a folder");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(error, "read", path, std::strerror(errno));
        return std::nullopt;
    }
    std::ostringstream buf;
    buf << in.rdbuf();  // an empty file sets buf's failbit, which is no error here
    // Only bad() counts as a failure, since reaching the end is normal.
    if (in.bad()) {
        fail(error, "read", path, "read error");
        return std::nullopt;
    }
    return buf.str();
}

void dropByteOrderMark(std::string& text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
}

bool writeFileAtomically(const fs::path& path, const std::string& text, std::string* error) {
    const fs::path temp = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) out << text;
        if (!out || !out.flush()) {
            // The message is built before the clean-up, which could change errno.
            fail(error, "write", temp, std::strerror(errno));
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        // Must come before the remove, which reuses ec and would overwrite the cause.
        fail(error, "write", path, ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace tool_io
