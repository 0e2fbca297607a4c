#pragma once

// Small pieces the templates are built from.

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace content {

/// A child of `parent` at a position in the parent's space.
inline engine::Entity& childAt(engine::Entity& parent, const char* name, engine::Vec2 local) {
  engine::Entity& e = parent.scene().create(name, parent.transform().position(), 0, parent.ref());
  e.transform().setLocalPosition(local);
  return e;
}

inline engine::SpriteRenderer& addSprite(engine::Entity& e, const char* id, engine::Vec2 size, int order) {
  auto& r = e.add<engine::SpriteRenderer>();
  r.sprite = id;
  r.size = size;
  r.order = order;
  return r;
}

}  // namespace content
