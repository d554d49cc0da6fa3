#include "tests/tools/tool_runner.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

namespace tools_test {

namespace fs = std::filesystem;

namespace {

std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

}  // namespace

ToolRun runTool(const std::string& program, const std::vector<std::string>& args, const fs::path& workDir) {
    TempDir capture;
    std::string command;
    const auto add = [&command](const std::string& piece) { command.append(piece); };
    if (!workDir.empty()) {
        add("cd ");
        add(quote(workDir.string()));
        add(" && ");
    }
    add(quote((fs::path(KVIZ_BIN_DIR) / program).string()));
    for (const auto& a : args) {
        add(" ");
        add(quote(a));
    }
    add(" >");
    add(quote((capture / "out").string()));
    add(" 2>");
    add(quote((capture / "err").string()));
    ToolRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(capture / "out");
    run.err = readFile(capture / "err");
    return run;
}

TempDir::TempDir() {
    std::random_device rd;
    path_ = fs::temp_directory_path() /
            ("kviz-tools-" + std::to_string(::getpid()) + "-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << path;
}

}  // namespace tools_test
