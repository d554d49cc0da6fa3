/*
 * Runs the kviz program with its stdin and stdout on pipes and talks to it in lock step: one line
 * written, then one line read back as the reply.
 */
#include "tests/support/kviz_process.hpp"

#include <chrono>

namespace test_support {

std::string kvizBinary() {
    return std::string(KVIZ_BIN_DIR) + "/kviz";
}

KvizProcess::KvizProcess(const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& env) {
    test_support::ChildProcess::Options o;
    o.env = env;
    o.args = {kvizBinary()};
    o.args.insert(o.args.end(), args.begin(), args.end());
    o.in = o.out = test_support::ChildProcess::Stream::Pipe;
    process_.start(std::move(o));
}

KvizProcess::~KvizProcess() {
    if (!process_.running()) return;
    command("quit");
    // A wait of -1 means that the program did not end within 3 s of "quit", so it is killed rather
    // than left running.
    if (process_.wait(std::chrono::seconds(3)) == -1) process_.kill();
}

std::string KvizProcess::command(const std::string& line) {
    if (!process_.write(line + "\n")) return "<no reply>";
    return process_.readLine(std::chrono::seconds(20)).value_or("<no reply>");
}

std::string KvizProcess::value(const std::string& line) {
    const std::string r = command(line);
    // rfind at position 0 is a prefix test: "ok 42" gives "42", while "error x" and "<no reply>"
    // give an empty string.
    return r.rfind("ok ", 0) == 0 ? r.substr(3) : std::string();
}

}  // namespace test_support
