/*
 * Builds the whole line first and writes it with one fputs call; Info messages get no level
 * prefix.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <string>

namespace engine {

void logMessage(LogLevel level, std::string_view message) {
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  std::string line = "hardpoint: ";
  line += prefix;
  line += message;
  line += '\n';
  std::fputs(line.c_str(), stderr);
}

}  // namespace engine
