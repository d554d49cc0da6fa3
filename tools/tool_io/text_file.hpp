#pragma once
// Whole-file reading and writing for the data tools. Failures come back as a text that names the
// file and the cause, for the tool to print.

#include <filesystem>
#include <optional>
#include <string>

namespace tool_io {

// The file's bytes as they are; nullopt with *error set (when given) if it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path, std::string* error = nullptr);

// Read as UTF-8 text: a leading byte-order mark belongs to the encoding, not to the text.
void dropByteOrderMark(std::string& text);

// Whole or not at all, so a reader never sees half a file: written beside it under a temporary
// name, then renamed over it. An old file stays as it was on failure.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& text,
                         std::string* error = nullptr);

}  // namespace tool_io
