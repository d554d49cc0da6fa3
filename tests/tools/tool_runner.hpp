#pragma once
// Runs a tool program as a developer would and keeps what it printed.

#include <filesystem>
#include <string>
#include <vector>

namespace tools_test {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// program: a file name in the build's bin folder; args are passed without a shell's reading.
ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::filesystem::path& workDir = {});

// A fresh empty folder for one test, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& text);

}  // namespace tools_test
