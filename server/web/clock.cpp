/*
 * Supplies the time in whole seconds since the epoch, either from the system or from a file.
 * Callers hold both through the Clock interface.
 */
#include "server/web/clock.hpp"

#include <charconv>
#include <chrono>
#include <fstream>
#include <sstream>

namespace web {

namespace {

std::int64_t systemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

class SystemClock final : public Clock {
public:
    std::int64_t now() override { return systemSeconds(); }
};

class FileClock final : public Clock {
public:
    explicit FileClock(std::string path) : path_(std::move(path)) {}
    std::int64_t now() override {
        // Opened anew on each call, so a changed file takes effect at the next now().
        std::ifstream in(path_);
        std::string text;
        if (!(in >> text)) return systemSeconds();
        std::int64_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The first word must be a number to its end: "1700x" falls back to system time, as does a
        // missing or empty file.
        if (ec != std::errc() || end != text.data() + text.size()) return systemSeconds();
        return value;
    }

private:
    std::string path_;
};

}  // namespace

std::unique_ptr<Clock> systemClock() {
    return std::make_unique<SystemClock>();
}
std::unique_ptr<Clock> fileClock(std::string path) {
    return std::make_unique<FileClock>(std::move(path));
}

}  // namespace web
