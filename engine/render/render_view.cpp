#include "engine/render/render_view.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/drawn.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_renderer.h"

namespace engine {

namespace {

// Sorting key for every drawn thing: its order, then when it was met walking the scene in creation order.
struct Placed {
  int order;
  size_t sequence;
  DrawItem::Kind kind;
};

// The drawn kinds are told apart by the class's key, which settles almost every behaviour at once; a
// subclass is worked out once per class and kept. A scene is mostly behaviours that draw nothing.
template <class T>
const T* drawnAs(const Behaviour& b) {
  if (b.typeKey() == detail::typeKeyOf<T>() || detail::TypeVerdicts::isA<T>(b))
    return static_cast<const T*>(&b);
  return nullptr;
}

template <class T>
void sortByOrder(std::vector<T>& draws) {
  // Stable: draws were gathered in creation order, which breaks ties.
  std::stable_sort(draws.begin(), draws.end(), [](const T& a, const T& b) { return a.order < b.order; });
}

}  // namespace

RenderView::RenderView(const Scene& scene, SpriteLibrary* library) : camera_(Camera::main(scene)) {
  std::vector<Placed> placed;
  // In creation order (entity, then attachment), as a walk of the scene would meet them.
  for (const Drawn* b : scene.findAll<Drawn>()) {
    const Entity& entity = b->entity();
    if (auto* r = drawnAs<SpriteRenderer>(*b)) {
      if (!r->isActiveAndEnabled()) continue;
      const Transform& t = entity.transform();
      SpriteDraw d;
      d.renderer = r;
      d.sprite = r->sprite;
      d.picture = library ? &library->get(r->sprite) : nullptr;
      d.color = r->color;
      d.order = r->order;
      d.position = t.position();
      d.rotation = t.rotation();
      d.size = r->worldSize();
      d.flipX = r->flipX;
      d.flipY = r->flipY;
      d.corners = r->worldCorners(r->pivot.value_or(d.picture ? d.picture->pivot : Vec2{0.5f, 0.5f}));
      placed.push_back({d.order, placed.size(), DrawItem::Kind::Sprite});
      sprites_.push_back(d);
    } else if (auto* tiled = drawnAs<TileRenderer>(*b)) {
      if (!tiled->isActiveAndEnabled()) continue;
      const Transform& t = entity.transform();
      SpriteDraw d;
      d.tiles = tiled;
      d.sprite = tiled->sprite;
      d.picture = library ? &library->get(tiled->sprite) : nullptr;
      d.color = tiled->color;
      d.order = tiled->order;
      d.rotation = t.rotation();
      d.size = tiled->worldTileSize();
      const Vec2 pivot = d.picture ? d.picture->pivot : Vec2{0.5f, 0.5f};
      for (size_t i = 0; i < tiled->tiles.size(); ++i) {
        d.position = t.transformPoint(tiled->tiles[i]);
        d.corners = tiled->worldCorners(i, pivot);
        placed.push_back({d.order, placed.size(), DrawItem::Kind::Sprite});
        sprites_.push_back(d);
      }
    } else if (auto* ps = drawnAs<ParticleSystem>(*b)) {
      if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
      ParticleBatch batch{ps,        ps->sprite,        library ? &library->get(ps->sprite) : nullptr,
                          ps->order, particles_.size(), ps->particles().size()};
      // Local-space particles turn with their entity.
      float turn = ps->worldSpace ? 0 : entity.transform().rotation();
      for (const Particle& p : ps->particles())
        particles_.push_back({ps->worldPosition(p), p.size, p.rotation + turn, p.color});
      placed.push_back({batch.order, placed.size(), DrawItem::Kind::Particles});
      batches_.push_back(batch);
    } else if (auto* line = drawnAs<LineRenderer>(*b)) {
      if (!line->isActiveAndEnabled()) continue;
      LineDraw d{line, line->start, line->end, line->width, line->startColor, line->endColor, line->order};
      placed.push_back({d.order, placed.size(), DrawItem::Kind::Line});
      lines_.push_back(d);
    }
  }

  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  // Each kind's own list sorts by the same rule, so its k-th item in the merged sequence is its k-th entry.
  sortByOrder(sprites_);
  sortByOrder(batches_);
  sortByOrder(lines_);
  size_t next[3] = {0, 0, 0};
  drawOrder_.reserve(placed.size());
  for (const Placed& p : placed) drawOrder_.push_back({p.kind, next[static_cast<size_t>(p.kind)]++});
}

Color RenderView::background() const { return camera_ ? camera_->backgroundColor : Color::black(); }

}  // namespace engine
