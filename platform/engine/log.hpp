#pragma once
// One line per event, to stderr unless a sink is set (tests collect lines through one).

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void logInfo(const std::string& message);
void logWarning(const std::string& message);
void logError(const std::string& message);

using LogSink = std::function<void(LogLevel, const std::string&)>;
// Replaces the sink; an empty one restores stderr. Returns the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace engine
