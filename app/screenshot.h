#pragma once

#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <string>

namespace app {

/// Where F12 puts a picture: `<data dir>/screenshots/hardpoint-YYYYMMDD-HHMMSS.png` (local time).
std::filesystem::path screenshotPath(const std::filesystem::path& dataDir, std::time_t when);

/// screenshotPath, or the same name with -2, -3, ... when a picture of that second is already there.
std::filesystem::path freshScreenshotPath(const std::filesystem::path& dataDir, std::time_t when);

/// Writes what the renderer has drawn so far (call before presenting) as an opaque PNG, creating the folder.
/// False with a sentence in `error` when the file cannot be written.
bool saveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file, std::string* error);

}  // namespace app
