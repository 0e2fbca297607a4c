#pragma once

#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
struct WriteFaults;
}

namespace app {

/// Where F12 puts a picture: `<data dir>/screenshots/hardpoint-YYYYMMDD-HHMMSS.png` (local time).
std::filesystem::path screenshotPath(const std::filesystem::path& dataDir, std::time_t when);

/// screenshotPath, or the same name with -2, -3, ... when a picture of that second is already there.
std::filesystem::path freshScreenshotPath(const std::filesystem::path& dataDir, std::time_t when);

/// The PNG file of an opaque picture, made in memory; nullopt (with SDL's reason in `error`) when it cannot
/// be.
std::optional<std::string> encodePng(SDL_Surface* picture, std::string* error);

/// Writes what the renderer has drawn so far (call before presenting) as an opaque PNG, the way every file
/// the player names is written (engine::writeNamedFile): atomically, creating the folder, never over what
/// is not a regular file. False with a sentence in `error` when the file was not written.
bool saveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file, std::string* error,
                    const engine::WriteFaults* faults = nullptr);

}  // namespace app
