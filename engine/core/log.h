#pragma once

#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// One line to stderr, prefixed with the program's name. Errors the player can cause are reported once,
/// where they arrive, through here.
void logMessage(LogLevel level, std::string_view message);
inline void logInfo(std::string_view message) { logMessage(LogLevel::Info, message); }
inline void logWarning(std::string_view message) { logMessage(LogLevel::Warning, message); }
inline void logError(std::string_view message) { logMessage(LogLevel::Error, message); }

}  // namespace engine
