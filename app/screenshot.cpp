#include "app/screenshot.h"

#include <SDL_image.h>

#include <array>

#include "app/sdl_handles.h"
#include "engine/persist/atomic_file.h"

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

std::optional<std::string> encodePng(SDL_Surface* picture, std::string* error) {
  // Deflate never grows data by more than a few bytes a block, so raw pixels, a filter byte a row and room
  // for the chunks always hold the file; a PNG that would not fit fails to encode rather than being cut.
  std::size_t raw = static_cast<std::size_t>(picture->pitch) * static_cast<std::size_t>(picture->h);
  std::string png(raw + raw / 64 + static_cast<std::size_t>(picture->h) + 65536, '\0');
  SDL_RWops* memory = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  if (!memory) {
    if (error) *error = SDL_GetError();
    return std::nullopt;
  }
  bool encoded = IMG_SavePNG_RW(picture, memory, 0) == 0;
  Sint64 size = SDL_RWtell(memory);
  SDL_RWclose(memory);
  if (!encoded || size <= 0) {
    if (error) *error = std::string("cannot encode the PNG (") + IMG_GetError() + ")";
    return std::nullopt;
  }
  png.resize(static_cast<std::size_t>(size));
  return png;
}

bool saveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file, std::string* error,
                    const engine::WriteFaults* faults) {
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
  std::string why;
  std::optional<std::string> png = encodePng(pixels.get(), &why);
  if (!png) return fail(why);
  // The writer's own sentence names the file and the cause.
  if (!engine::writeNamedFile(file, *png, &why, faults)) {
    if (error) *error = "cannot write the screenshot: " + why;
    return false;
  }
  return true;
}

}  // namespace app
