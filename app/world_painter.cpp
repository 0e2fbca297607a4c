/*
 * Paints one frame of a render view: clears to the background, then walks the draw order, turning
 * sprites, particles and lines into screen quads. Quads gather in one batch while they share a
 * texture, and a change of texture sends the batch out first, which keeps the drawing order.
 * Whatever is still gathered goes out after the loop.
 */
#include "app/world_painter.h"

#include <array>

#include "app/sprite_textures.h"
#include "engine/render/camera.h"
#include "engine/render/render_view.h"
#include "engine/render/sprite_library.h"

namespace app {

namespace {

std::array<engine::Vec2, 4> toScreen(const engine::Camera& camera, const std::array<engine::Vec2, 4>& world,
                                     engine::Vec2 screenSize) {
  std::array<engine::Vec2, 4> out;
  for (size_t i = 0; i < 4; ++i) out[i] = camera.worldToScreen(world[i], screenSize);
  return out;
}

// A square of `size` world units turned by `rotation` degrees about its centre, in the view's corner order.
std::array<engine::Vec2, 4> particleCorners(const engine::ParticleDraw& p) {
  // Corners are turned around the origin before the move to the particle's position; size 2 puts
  // them at -1 and 1.
  float h = p.size * 0.5f;
  std::array<engine::Vec2, 4> corners{engine::Vec2{-h, -h}, engine::Vec2{h, -h}, engine::Vec2{h, h},
                                      engine::Vec2{-h, h}};
  for (engine::Vec2& c : corners) c = p.position + engine::rotated(c, p.rotation);
  return corners;
}

// A quad as wide as the line along its length: start corners take the start colour, end corners the end's.
std::array<engine::Vec2, 4> lineCorners(const engine::LineDraw& line) {
  // Needs two distinct ends, as a line of no length has no direction; draw() skips those.
  engine::Vec2 along = (line.end - line.start).normalized();
  // Perpendicular to the line and half its width long: width 4 along +x gives (0, 2).
  engine::Vec2 side = engine::Vec2{-along.y, along.x} * (line.width * 0.5f);
  return {line.start - side, line.end - side, line.end + side, line.start + side};
}

}  // namespace

void WorldPainter::draw(const engine::RenderView& view, engine::Vec2 screenSize) {
  batchTexture_ = nullptr;
  SDL_Color background = toSdlColor(view.background());
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  SDL_RenderClear(renderer_);
  const engine::Camera* camera = view.camera();
  // Without a camera nothing can be mapped to the screen, so the frame is background only.
  if (!camera) return;

  const std::array<SDL_FPoint, 4> upright = quadTexCoords(false, false);
  for (const engine::DrawItem& item : view.drawOrder()) {
    switch (item.kind) {
      case engine::DrawItem::Kind::Sprite: {
        const engine::SpriteDraw& sprite = view.sprites()[item.index];
        SDL_Texture* texture = sprite.picture ? textures_->textureFor(*sprite.picture) : nullptr;
        // Comes before addQuad, or the quad would be drawn with the previous texture. Null draws
        // plain colour.
        useTexture(texture);
        batch_.addQuad(toScreen(*camera, sprite.corners, screenSize),
                       quadTexCoords(sprite.flipX, sprite.flipY), toSdlColor(sprite.color));
        break;
      }
      case engine::DrawItem::Kind::Particles: {
        const engine::ParticleBatch& run = view.batches()[item.index];
        useTexture(run.picture ? textures_->textureFor(*run.picture) : nullptr);
        // A run is a slice of the view's particle list: first 10 and count 3 draw 10, 11 and 12.
        for (size_t i = run.first; i < run.first + run.count; ++i) {
          const engine::ParticleDraw& p = view.particles()[i];
          batch_.addQuad(toScreen(*camera, particleCorners(p), screenSize), upright, toSdlColor(p.color));
        }
        break;
      }
      case engine::DrawItem::Kind::Line: {
        const engine::LineDraw& line = view.lines()[item.index];
        if (line.width <= 0 || line.start == line.end) break;
        SDL_Color from = toSdlColor(line.startColor), to = toSdlColor(line.endColor);
        useTexture(nullptr);
        // The colours follow the corner order of lineCorners: start, end, end, start.
        batch_.addQuad(toScreen(*camera, lineCorners(line), screenSize), upright, {from, to, to, from});
        break;
      }
    }
  }
  batch_.draw(renderer_, batchTexture_);
}

// An empty batch makes no draw call, so a frame's first texture change costs nothing.
void WorldPainter::useTexture(SDL_Texture* texture) {
  // Neighbours in drawing order that share a picture (floor tiles, a wall run) go out in one call.
  if (texture != batchTexture_) batch_.draw(renderer_, batchTexture_);
  batchTexture_ = texture;
}

}  // namespace app
