#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"

namespace engine {

class Camera;
class LineRenderer;
class ParticleSystem;
class Scene;
class SpriteLibrary;
class SpriteRenderer;
class TileRenderer;
struct Sprite;

struct SpriteDraw {
  /// What drew it: a sprite renderer, or one tile of a tile renderer (the other is null).
  const SpriteRenderer* renderer = nullptr;
  const TileRenderer* tiles = nullptr;
  std::string_view sprite;
  /// The library's picture for the id (the placeholder when missing); null when no library was given.
  const Sprite* picture = nullptr;
  Color color{};
  int order = 0;
  Vec2 position{};
  float rotation = 0;
  /// World size after the entity's scale.
  Vec2 size{};
  bool flipX = false;
  bool flipY = false;
  /// Bottom-left, bottom-right, top-right, top-left of the picture as authored, in world units.
  std::array<Vec2, 4> corners{};
};

/// One particle in world units.
struct ParticleDraw {
  Vec2 position{};
  float size = 0;
  float rotation = 0;
  Color color{};
};

/// The particles of one system, a run of RenderView::particles().
struct ParticleBatch {
  const ParticleSystem* system = nullptr;
  std::string_view sprite;
  const Sprite* picture = nullptr;
  int order = 0;
  size_t first = 0;
  size_t count = 0;
};

struct LineDraw {
  const LineRenderer* renderer = nullptr;
  Vec2 start{};
  Vec2 end{};
  float width = 0;
  Color startColor{};
  Color endColor{};
  int order = 0;
};

/// One thing to draw, in drawing order: an index into sprites(), batches() or lines().
struct DrawItem {
  enum class Kind : uint8_t { Sprite, Particles, Line };
  Kind kind = Kind::Sprite;
  size_t index = 0;
};

/// What a frame shows, gathered from the scene without changing it: the app's renderer draws from it and
/// headless tests inspect the same thing. Everything inside points into the scene and is good until the
/// scene next runs; build a new view every frame.
class RenderView {
 public:
  /// With a library, each sprite and batch also carries its picture (and missing ids get reported).
  explicit RenderView(const Scene& scene, SpriteLibrary* library = nullptr);

  /// The main camera, or null when the scene has none.
  const Camera* camera() const { return camera_; }
  /// The camera's background, black without a camera.
  Color background() const;

  /// Visible sprites by order, then by entity creation order (and attachment order on one entity); each
  /// tile of a tile renderer is one sprite, in its listed order.
  const std::vector<SpriteDraw>& sprites() const { return sprites_; }
  /// Systems with live particles, in the same ordering as sprites.
  const std::vector<ParticleBatch>& batches() const { return batches_; }
  const std::vector<ParticleDraw>& particles() const { return particles_; }
  const std::vector<LineDraw>& lines() const { return lines_; }
  /// Sprites, particle batches and lines merged: draw these in this sequence, later on top.
  const std::vector<DrawItem>& drawOrder() const { return drawOrder_; }

 private:
  const Camera* camera_ = nullptr;
  std::vector<SpriteDraw> sprites_;
  std::vector<ParticleBatch> batches_;
  std::vector<ParticleDraw> particles_;
  std::vector<LineDraw> lines_;
  std::vector<DrawItem> drawOrder_;
};

}  // namespace engine
