/*
 * Turns the command line into a run of the program or an early exit. Errors are tested first, so a
 * bad option gives code 2 even beside --help.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/program.hpp"

#ifndef KVIZ_VERSION
#define KVIZ_VERSION "0"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::parseOptions(args);
    if (parsed.error) {
        std::fprintf(stderr, "kviz: %s\n%s", parsed.error->c_str(), app::usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("kviz %s\n", KVIZ_VERSION);
        return 0;
    }
    return app::runProgram(parsed.options);
}
