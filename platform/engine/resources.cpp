/*
 * Reads assets by relative path, from memory first and then from disk. readAsset() looks in the
 * override table, and only when that has no entry does assetPath() walk the folder list in order.
 * Both tables are function statics built on first use, so callers need no set-up step.
 */
#include "platform/engine/resources.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string>& overrides() {
    static std::map<std::string, std::string> o;
    return o;
}

std::vector<std::string>& folders() {
    // The default list is computed once; later changes to the environment variable have no effect
    // on it.
    static std::vector<std::string> f = defaultAssetFolders();
    return f;
}

bool safeRelative(const std::string& relative) {
    if (relative.empty()) return false;
    fs::path p(relative);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Compared part by part, so "a/../b" is refused while a name such as "a..b" passes.
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> defaultAssetFolders() {
    std::vector<std::string> out;
    if (const char* env = std::getenv("KVIZ_ASSETS"); env && *env) {
        std::string s(env);
        std::size_t start = 0;
        while (start <= s.size()) {
            std::size_t end = s.find(':', start);
            if (end == std::string::npos) end = s.size();
            // Empty pieces are dropped: "a::b" gives "a" and "b". The last piece ends at s.size(),
            // which puts start past the end and stops the loop.
            if (end > start) out.push_back(s.substr(start, end - start));
            start = end + 1;
        }
    }
#ifdef KVIZ_GENERATED_ASSETS_DIR
    out.emplace_back(KVIZ_GENERATED_ASSETS_DIR);
#endif
#ifdef KVIZ_SOURCE_ASSETS_DIR
    out.emplace_back(KVIZ_SOURCE_ASSETS_DIR);
#endif
    return out;
}

std::vector<std::string> assetFolders() {
    return folders();
}

void setAssetFolders(std::vector<std::string> f) {
    folders() = std::move(f);
}

void addAssetFolderFront(const std::string& folder) {
    folders().insert(folders().begin(), folder);
}

std::optional<std::string> assetPath(const std::string& relative) {
    if (!safeRelative(relative)) return std::nullopt;
    for (const auto& dir : folders()) {
        fs::path p = fs::path(dir) / relative;
        std::error_code ec;
        // With an error code the check does not throw, so an unreachable folder counts as no match
        // and the search goes on.
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

void setAssetOverride(const std::string& relative, std::optional<std::string> text) {
    if (text) {
        overrides()[relative] = std::move(*text);
    } else {
        overrides().erase(relative);
    }
}

std::optional<std::string> readAsset(const std::string& relative) {
    // The key must equal the requested string exactly; no file needs to exist behind it.
    if (auto it = overrides().find(relative); it != overrides().end()) return it->second;
    auto path = assetPath(relative);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::string> textAsset(const std::string& name) {
    for (const char* ext : {"", ".txt", ".json"}) {
        // The bare name goes first, so a name that already has its extension works too.
        if (auto text = readAsset(name + ext)) return text;
    }
    return std::nullopt;
}

}  // namespace engine
