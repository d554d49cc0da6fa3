#pragma once
// Asset files by relative path ("scenes/Pocetni_meni.json", "banks/s.txt", "sprites/dugme.png"),
// searched in an ordered list of folders; the first folder holding the file wins. The default list
// is: the folders in KVIZ_ASSETS (':'-separated), the build's generated assets, the source tree's
// assets/. Paths that are absolute or climb out with ".." are refused.

#include <optional>
#include <string>
#include <vector>

namespace engine {

std::vector<std::string> assetFolders();
void setAssetFolders(std::vector<std::string> folders);
// Searched before all others (the --assets flag).
void addAssetFolderFront(const std::string& folder);
// The default list, as described above.
std::vector<std::string> defaultAssetFolders();

// The full path of the first file found, or nothing.
std::optional<std::string> assetPath(const std::string& relative);
// The whole file, or nothing when it is absent or unreadable.
std::optional<std::string> readAsset(const std::string& relative);
// Serves a text from memory in place of the file at that relative path (readAsset and textAsset
// see it first) until it is set back to nothing; tests and benchmarks supply assets this way.
void setAssetOverride(const std::string& relative, std::optional<std::string> text);

// A text asset by name: "<name>", then "<name>.txt", then "<name>.json" (so "banks/s" finds
// banks/s.txt).
std::optional<std::string> textAsset(const std::string& name);

}  // namespace engine
