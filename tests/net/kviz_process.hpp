#pragma once
// A headless `kviz --control` process: one command line in, one reply line out.

#include <sys/types.h>

#include <string>
#include <vector>

namespace nettest {

class KvizProcess {
public:
    explicit KvizProcess(const std::vector<std::string>& args);
    ~KvizProcess();
    KvizProcess(const KvizProcess&) = delete;
    KvizProcess& operator=(const KvizProcess&) = delete;

    bool running() const { return pid_ > 0; }
    // The reply to one command ("ok ...", "error ..."), or "<no reply>" when none came in time.
    std::string command(const std::string& line);
    // The text after "ok " of a command's reply (empty when it failed).
    std::string value(const std::string& line);

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffered_;
};

std::string kvizBinary();

}  // namespace nettest
