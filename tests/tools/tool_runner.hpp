#pragma once
// Runs a tool program as a developer would and keeps what it printed.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/temp_dir.hpp"

namespace tools_test {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// program: a file name in the build's bin folder; args reach it as they are, with no shell between.
ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::filesystem::path& workDir = {});

using test_support::readFile;
using test_support::TempDir;

void writeFile(const std::filesystem::path& path, const std::string& text);

}  // namespace tools_test
