#include "engine/render/sprite_library.h"

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kCheckerSize = 16;
constexpr int kCheckerCell = 4;

Image magentaChecker() {
  Image image(kCheckerSize, kCheckerSize);
  for (int y = 0; y < kCheckerSize; ++y)
    for (int x = 0; x < kCheckerSize; ++x) {
      // Cell indices that add up to an even number are magenta: pixel (5, 2) lies in cell (1, 0),
      // sum 1, so it is black.
      bool magenta = ((x / kCheckerCell) + (y / kCheckerCell)) % 2 == 0;
      image.set(x, y, magenta ? Color{1, 0, 1, 1} : Color::black());
    }
  return image;
}

Image whitePixel() {
  Image image(1, 1);
  image.set(0, 0, Color::white());
  return image;
}

}  // namespace

SpriteLibrary::SpriteLibrary() {
  // The placeholder is one world unit across like the sprites it stands in for.
  placeholder_ = {.id = std::string(kPlaceholderId),
                  .image = magentaChecker(),
                  .pixelsPerUnit = static_cast<float>(kCheckerSize)};
  solid_ = {.id = "", .image = whitePixel(), .pixelsPerUnit = 1};
}

const Sprite& SpriteLibrary::add(std::string id, Image image, float pixelsPerUnit, Vec2 pivot) {
  auto it = sprites_.find(id);
  if (it == sprites_.end()) {
    // The id is copied here because the next line moves it into the map's key.
    Sprite sprite{id, std::move(image), pixelsPerUnit, pivot, 0};
    return sprites_.emplace(std::move(id), std::move(sprite)).first->second;
  }
  // Replacing assigns into the existing entry, so references handed out earlier see the new
  // picture; the raised revision is what tells them it changed.
  Sprite& sprite = it->second;
  sprite.image = std::move(image);
  sprite.pixelsPerUnit = pixelsPerUnit;
  sprite.pivot = pivot;
  ++sprite.revision;
  return sprite;
}

const Sprite* SpriteLibrary::find(std::string_view id) const {
  auto it = sprites_.find(id);
  return it == sprites_.end() ? nullptr : &it->second;
}

const Sprite& SpriteLibrary::get(std::string_view id) {
  if (id.empty()) return solid_;
  if (const Sprite* sprite = find(id)) return *sprite;
  // The insertion succeeds only the first time an id is missing, which keeps a sprite looked up
  // every frame from logging every frame.
  if (reportedMissing_.emplace(id).second)
    logWarning("no sprite \"" + std::string(id) + "\" in the library; drawing the placeholder instead");
  return placeholder_;
}

std::vector<std::string> SpriteLibrary::ids() const {
  std::vector<std::string> out;
  out.reserve(sprites_.size());
  for (const auto& [id, sprite] : sprites_) out.push_back(id);
  return out;
}

}  // namespace engine
