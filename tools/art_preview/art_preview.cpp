// Draws every sprite and writes a contact sheet PNG, so the art can be looked at while it is being made.
//   art_preview <out.png> [--only <id prefix,...>] [--zoom <n>] [--width <px>]
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/art/sprites.h"
#include "tools/art_preview/contact_sheet.h"

namespace {

// A holder with a weapon laid over it origin to origin, as the game draws them: checks that grips meet hands.
content::GeneratedSprite held(const content::GeneratedSprite& body, const content::GeneratedSprite& gun) {
  // Turns the pivot, a fraction measured from the bottom left, into whole pixels from the top
  // left, hence the 1 - y. The added 0.5 rounds: a pivot of (0.5, 0.25) on a 64x64 image gives
  // (32, 48).
  auto origin = [](const content::GeneratedSprite& s) {
    return std::pair{static_cast<int>(s.pivot.x * s.image.width + 0.5f),
                     static_cast<int>((1 - s.pivot.y) * s.image.height + 0.5f)};
  };
  auto [bx, by] = origin(body);
  auto [gx, gy] = origin(gun);
  // The canvas takes the larger reach on each side of the shared origin, so neither image is cut
  // off. A 64x64 body with origin (32, 48) and a 50x16 gun with origin (10, 8) need 32 + 40 by 48
  // + 16, that is 72x64.
  int left = std::max(bx, gx), top = std::max(by, gy);
  int right = std::max(body.image.width - bx, gun.image.width - gx);
  int bottom = std::max(body.image.height - by, gun.image.height - gy);
  // The name starts with the body's whole id, so a prefix that selects the body also selects the
  // pair. An id without an underscore, such as knife, is appended whole because npos + 1 wraps to
  // 0.
  content::GeneratedSprite out{body.id + "_" + gun.id.substr(gun.id.find('_') + 1),
                               engine::Image(left + right, top + bottom),
                               body.pixelsPerUnit,
                               {}};
  auto lay = [&](const content::GeneratedSprite& s, int ox, int oy) {
    for (int y = 0; y < s.image.height; ++y) {
      for (int x = 0; x < s.image.width; ++x) {
        engine::Color src = s.image.colorAt(x, y), dst = out.image.colorAt(x + ox, y + oy);
        // Source-over blending with straight alpha. The colours are divided by the resulting
        // alpha, so a fully transparent result is skipped before that division.
        float a = src.a + dst.a * (1 - src.a);
        if (a <= 0) continue;
        auto mix = [&](float s1, float d1) { return (s1 * src.a + d1 * dst.a * (1 - src.a)) / a; };
        out.image.set(x + ox, y + oy, {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a});
      }
    }
  };
  lay(body, left - bx, top - by);
  lay(gun, left - gx, top - gy);
  return out;
}

bool savePng(const engine::Image& image, const std::string& path) {
  // The surface borrows the image's pixels instead of copying them, so the image must outlive it,
  // and freeing the surface leaves them alone.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                         32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <out.png> [--only <id prefix,...>] [--zoom <n>] [--width <px>]\n",
                 argv[0]);
    return 2;
  }
  std::string out = argv[1], only;
  content::art::SheetOptions options;
  // Flags are read in pairs: a last flag without a value is ignored, and an unknown one is skipped
  // with its value. Text that is not a number gives 0 from atoi, which the limits raise to 1 or
  // 256.
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--only")
      only = argv[i + 1];
    else if (flag == "--zoom")
      options.zoom = std::max(1, std::atoi(argv[i + 1]));
    else if (flag == "--width")
      options.width = std::max(256, std::atoi(argv[i + 1]));
  }

  auto start = std::chrono::steady_clock::now();
  auto sprites = content::generateSprites();
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%zu sprites drawn in %.1f ms\n", sprites.size(), ms);
  if (std::getenv("ART_PROFILE")) {
    // The slowest sprites, each drawn again on its own.
    std::vector<std::pair<double, std::string>> costs;
    for (const auto& id : content::spriteIds()) {
      auto t0 = std::chrono::steady_clock::now();
      content::generateSprite(id);
      costs.push_back(
          {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(), id});
    }
    std::sort(costs.rbegin(), costs.rend());
    for (size_t i = 0; i < std::min<size_t>(costs.size(), 15); ++i)
      std::printf("  %6.2f ms  %s\n", costs[i].first, costs[i].second.c_str());
  }

  // Copies, because sprites grows below and references into it could dangle when it reallocates.
  std::vector<content::GeneratedSprite> bodies, guns;
  for (const auto& s : sprites) {
    if (s.id.starts_with("char_") || s.id.starts_with("enemy_soldier_")) bodies.push_back(s);
    if (s.id.starts_with("gun_") || s.id == "knife") guns.push_back(s);
  }
  for (size_t i = 0; i < bodies.size() && !guns.empty(); ++i)
    sprites.push_back(held(bodies[i], guns[i % guns.size()]));

  // --only takes comma-separated prefixes.
  auto wanted = [&](const std::string& id) {
    // With no --only the text is empty, and its one empty prefix matches every id. For
    // "gun_,knife" the prefixes start at 0 and 5; the next start, 11, is past the length of 10 and
    // ends the loop.
    for (size_t start = 0; start <= only.size();) {
      size_t end = std::min(only.find(',', start), only.size());
      if (id.starts_with(only.substr(start, end - start))) return true;
      start = end + 1;
    }
    return false;
  };
  // Filtering waits until the pairs exist, so --only char_ still shows those bodies holding their
  // weapons.
  std::erase_if(sprites, [&](const content::GeneratedSprite& s) { return !wanted(s.id); });
  if (!savePng(content::art::contactSheet(sprites, options), out)) {
    std::fprintf(stderr, "could not write %s: %s\n", out.c_str(), SDL_GetError());
    return 1;
  }
  std::printf("wrote %s (%zu sprites)\n", out.c_str(), sprites.size());
  return 0;
}
