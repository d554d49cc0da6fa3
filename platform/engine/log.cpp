/*
 * The three log functions pass a level and a message to one emitter, which hands them to the
 * installed sink or else prints to stderr.
 */
#include "platform/engine/log.hpp"

#include <cstdio>

namespace engine {

namespace {
LogSink& sink() {
    // Created on first use, so logging also works during static initialisation of other sources.
    static LogSink s;
    return s;
}

void emit(LogLevel level, const std::string& message) {
    if (auto& s = sink()) {
        s(level, message);
        return;
    }
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
    std::fprintf(stderr, "kviz %s: %s\n", tag, message.c_str());
}
}  // namespace

void logInfo(const std::string& message) {
    emit(LogLevel::Info, message);
}
void logWarning(const std::string& message) {
    emit(LogLevel::Warning, message);
}
void logError(const std::string& message) {
    emit(LogLevel::Error, message);
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace engine
