#include "app/screenshot.h"

#include <SDL_image.h>

#include <array>

#include "app/sdl_handles.h"
#include "engine/persist/data_dir.h"

namespace app {

std::filesystem::path screenshotPath(const std::filesystem::path& dataDir, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  std::array<char, 32> stamp{};
  std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
  return dataDir / "screenshots" / ("hardpoint-" + std::string(stamp.data()) + ".png");
}

std::filesystem::path freshScreenshotPath(const std::filesystem::path& dataDir, std::time_t when) {
  std::filesystem::path path = screenshotPath(dataDir, when);
  std::error_code ignored;
  for (int n = 2; std::filesystem::exists(path, ignored); ++n)
    path.replace_filename(screenshotPath(dataDir, when).stem().string() + "-" + std::to_string(n) + ".png");
  return path;
}

bool saveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write the screenshot " + file.string() + ": " + why;
    return false;
  };
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0)
    return fail(std::string("no frame to read (") + SDL_GetError() + ")");
  // Three bytes a pixel: a screenshot is opaque, whatever the back buffer holds in its alpha.
  SurfaceHandle pixels(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
  if (!pixels) return fail(SDL_GetError());
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels->pixels, pixels->pitch) != 0)
    return fail(std::string("cannot read the frame (") + SDL_GetError() + ")");
  std::string folderError;
  if (file.has_parent_path() && !engine::ensureDir(file.parent_path(), &folderError))
    return fail(folderError);
  if (IMG_SavePNG(pixels.get(), file.c_str()) != 0) return fail(IMG_GetError());
  return true;
}

}  // namespace app
