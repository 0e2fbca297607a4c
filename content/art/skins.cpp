#include <algorithm>
#include <cmath>

#include "content/art/kit/noise.h"
#include "content/art/recipe.h"
#include "content/art/skins.h"
#include "engine/render/sprite_library.h"

namespace content::art {

namespace {

// A finish repaints a gun's metal and polymer (its grey, unsaturated pixels) and leaves its lights, wood and
// brass alone, so every skin is still plainly the same gun.
struct Finish {
  const char* suffix;
  Color base;
  Color patch;
  /// Share of the surface under the patch colour (0: a plain finish).
  float patches;
  /// Extra shine on the bright side.
  float shine;
  uint32_t seed;
};

constexpr Finish kFinishes[] = {
    {"desert", Color::hex(0xc9a66b), Color::hex(0x7d6140), 0.42f, 0.1f, 3},
    {"arctic", Color::hex(0xdfe7ee), Color::hex(0x7f93a6), 0.38f, 0.15f, 7},
    {"gold", Color::hex(0xe8b84a), Color::hex(0xa8741f), 0.0f, 0.55f, 11},
};

float channel(uint8_t v) { return v / 255.0f; }
uint8_t byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Whether a pixel lies within `reach` pixels of the image's empty surroundings: the rim where the house
// outline runs round the silhouette.
bool nearTheEdge(const engine::Image& image, int x, int y, int reach) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (!image.contains(x + dx, y + dy) || image.pixel(x + dx, y + dy)[3] < 128) return true;
  return false;
}

// `scale`: the image's pixels for each of the play-sized gun's.
void repaint(engine::Image& image, const Finish& finish, float scale) {
  const engine::Image drawn = image;  // the edge is looked for in the picture as drawn
  const int reach = std::max(1, static_cast<int>(std::lround(scale)));
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      uint8_t* p = image.pixel(x, y);
      if (p[3] == 0) continue;
      const float r = channel(p[0]), g = channel(p[1]), b = channel(p[2]);
      const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
      if (hi - lo > 0.16f) continue;  // a coloured part: keep it
      const float light = 0.3f * r + 0.59f * g + 0.11f * b;
      // The outline round the silhouette stays dark so the gun reads the same on any ground (the outline's
      // own grey is a little lighter than the darkest metal, so lightness alone cannot tell them apart).
      if (light < 0.07f || (light < 0.12f && nearTheEdge(drawn, x, y, reach))) continue;
      // The patches keep their size on the gun however many pixels it is drawn with.
      const bool patch = finish.patches > 0 && fractalNoise({x / (7.0f * scale), y / (7.0f * scale)}, 3,
                                                            finish.seed) < finish.patches;
      const Color c = patch ? finish.patch : finish.base;
      const float shade = 0.35f + 1.1f * light + finish.shine * light * light;
      p[0] = byte(c.r * shade);
      p[1] = byte(c.g * shade);
      p[2] = byte(c.b * shade);
    }
}

}  // namespace

std::vector<std::string> gunFinishes() {
  std::vector<std::string> out;
  for (const Finish& f : kFinishes) out.push_back(f.suffix);
  return out;
}

namespace {

// Each gun with every finish; `detail` and `suffix` as addWeaponsDrawn's.
void addFinishes(Recipes& out, int detail, const std::string& suffix) {
  Recipes guns;
  addWeaponsDrawn(guns, detail, "");
  for (const SpriteRecipe& gun : guns) {
    if (gun.id.rfind("gun_", 0) != 0) continue;
    for (const Finish& finish : kFinishes)
      out.push_back({gun.id + "_" + finish.suffix + suffix, gun.pixelsPerUnit, gun.pivot,
                     [draw = gun.draw, finish, detail] {
                       engine::Image image = draw();
                       repaint(image, finish, static_cast<float>(detail));
                       return image;
                     }});
  }
}

}  // namespace

void addGunSkins(Recipes& out) { addFinishes(out, 1, ""); }

void addDetailedGuns(Recipes& out) {
  addWeaponsDrawn(out, kGunDetail, std::string(engine::SpriteLibrary::kDetailSuffix));
  addFinishes(out, kGunDetail, std::string(engine::SpriteLibrary::kDetailSuffix));
}

}  // namespace content::art
