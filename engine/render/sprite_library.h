#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/vec2.h"

namespace engine {

/// One picture the renderer can draw, and how many of its pixels span one world unit.
struct Sprite {
  std::string id{};
  Image image{};
  float pixelsPerUnit = 32;
  /// The picture's origin as a fraction of its size from the bottom-left (x right, y up): a gun's origin is
  /// the hands that hold it, a turret head's its hinge.
  Vec2 pivot{0.5f, 0.5f};
  /// Bumped each time the id is given a new picture, so the app knows to upload it again.
  uint32_t revision = 0;

  /// The picture's natural size in world units.
  Vec2 worldSize() const {
    return pixelsPerUnit > 0 ? Vec2{image.width / pixelsPerUnit, image.height / pixelsPerUnit} : Vec2{};
  }
};

/// Every picture of the game by its stable id. Content fills it with generated art at start-up and the app
/// uploads each one as a texture; it is shared by every scene.
class SpriteLibrary {
 public:
  /// Id of the magenta checker drawn in place of a sprite that is not in the library.
  static constexpr std::string_view kPlaceholderId = "<missing>";
  /// Ends the id of a sprite's detailed copy ("gun_rifle@detail"): the same picture at more pixels, for
  /// the interface where it is shown far larger than in play.
  static constexpr std::string_view kDetailSuffix = "@detail";

  SpriteLibrary();

  /// Adds the picture under the id, or replaces the one there (references to it stay valid).
  const Sprite& add(std::string id, Image image, float pixelsPerUnit = 32, Vec2 pivot = {0.5f, 0.5f});
  bool contains(std::string_view id) const { return find(id) != nullptr; }
  /// The sprite for the id, without reporting anything; null when there is none.
  const Sprite* find(std::string_view id) const;
  /// The sprite to draw for the id. The empty id is a plain white square (the renderer's colour tints it);
  /// an id that is not here is reported once and drawn as the placeholder, so the gap shows on screen.
  const Sprite& get(std::string_view id);

  const Sprite& placeholder() const { return placeholder_; }
  const Sprite& solid() const { return solid_; }
  /// Ids of the added sprites, sorted.
  std::vector<std::string> ids() const;
  size_t size() const { return sprites_.size(); }

 private:
  std::map<std::string, Sprite, std::less<>> sprites_;
  std::set<std::string, std::less<>> reportedMissing_;
  Sprite placeholder_;
  Sprite solid_;
};

}  // namespace engine
