#pragma once

#include "engine/core/handle.h"
#include "engine/core/vec2.h"
#include "engine/physics/layers.h"

namespace engine {
class Scene;
}

namespace game {

/// The nearest entity with a collider on `layers` inside the circle, measured between entity positions:
/// the first the query returns, replaced only by one strictly nearer, so of two at the same distance the
/// earlier is kept. None when the circle is empty. The turrets and the damaging laser aim with it.
engine::EntityRef nearestEnemy(engine::Scene& scene, engine::Vec2 centre, float radius,
                               engine::LayerMask layers);

}  // namespace game
