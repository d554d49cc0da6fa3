/*
 * Starts a tool from the build's bin folder, sends its two output streams to files in a temporary
 * folder, waits for it and returns the exit code with both texts. A tool that cannot start or
 * finish fails the calling test here, so callers need to check only the result they expect.
 */
#include "tests/tools/tool_runner.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "tests/support/child_process.hpp"

namespace tools_test {

namespace fs = std::filesystem;

ToolRun runTool(const std::string& program, const std::vector<std::string>& args, const fs::path& workDir) {
    TempDir capture("kviz-tools");
    test_support::ChildProcess::Options o;
    o.args = {(fs::path(KVIZ_BIN_DIR) / program).string()};
    o.args.insert(o.args.end(), args.begin(), args.end());
    o.workDir = workDir;
    // Files take any amount of output, so the tool cannot block on a full pipe while this process
    // merely waits.
    o.out = o.err = test_support::ChildProcess::Stream::File;
    o.outFile = capture / "out";
    o.errFile = capture / "err";

    ToolRun run;
    test_support::ChildProcess tool;
    if (!tool.start(o)) {
        ADD_FAILURE() << "cannot start " << o.args.front();
        // The exit code is still -1 here, so a caller expecting 0 or 1 fails too.
        return run;
    }
    run.exitCode = tool.wait(std::chrono::minutes(5));
    // A result of -1 is treated as a timeout after five minutes. The tool is killed before its
    // output is read, and what it had printed is still returned.
    if (run.exitCode == -1) {
        tool.kill();
        ADD_FAILURE() << o.args.front() << " did not finish in time";
    }
    run.out = readFile(o.outFile);
    run.err = readFile(o.errFile);
    return run;
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Also catches a file that could not be opened. ASSERT leaves only this helper, so the calling
    // test carries on.
    ASSERT_TRUE(out.good()) << path;
}

}  // namespace tools_test
