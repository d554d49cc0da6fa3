#include "tests/tools/tool_runner.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

namespace tools_test {

namespace fs = std::filesystem;

ToolRun runTool(const std::string& program, const std::vector<std::string>& args, const fs::path& workDir) {
    TempDir capture("kviz-tools");
    const std::string bin = (fs::path(KVIZ_BIN_DIR) / program).string();
    const std::string out = (capture / "out").string();
    const std::string err = (capture / "err").string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(bin.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    ToolRun run;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "cannot start " << bin;
        return run;
    }
    if (pid == 0) {
        // Only calls that are safe between fork and exec.
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(126);
        if (!workDir.empty() && ::chdir(workDir.c_str()) != 0) ::_exit(126);
        ::execv(bin.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << path;
}

}  // namespace tools_test
