#pragma once
// A headless `kviz --control` process: one command line in, one reply line out.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/child_process.hpp"

namespace test_support {

class KvizProcess {
public:
    // env is set on top of the test's own environment.
    explicit KvizProcess(const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& env = {});
    ~KvizProcess();
    KvizProcess(const KvizProcess&) = delete;
    KvizProcess& operator=(const KvizProcess&) = delete;

    bool running() const { return process_.started(); }
    // The reply to one command ("ok ...", "error ..."), or "<no reply>" when none came in time.
    std::string command(const std::string& line);
    // The text after "ok " of a command's reply (empty when it failed).
    std::string value(const std::string& line);
    // The exit status once the program has ended on its own, or -1 when it still runs after `limit`.
    int waitForExit(std::chrono::milliseconds limit) { return process_.wait(limit); }

private:
    test_support::ChildProcess process_;
};

std::string kvizBinary();

}  // namespace test_support
