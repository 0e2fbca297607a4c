#pragma once

#include "game/combat/hit.h"

namespace engine {
class Entity;
}

namespace game {

/// Whether a hit from `side` dealt by `source` may hurt a target of `kind`.
bool mayHurt(Side side, HitSource source, TargetKind kind);

/// Flesh bleeds where it is hit; everything else shows the hit effect.
bool bleeds(TargetKind kind);

/// The part of `target` that a hit from `side` by `source` lands on: the first that the rules let it hurt
/// among the entity's own behaviours in the order they were attached, then among its active children,
/// depth-first (a turret rides on its mount). Null when nothing there can be hurt by it.
Hittable* partHitBy(engine::Entity& target, Side side, HitSource source);

/// Delivers `hit` to partHitBy(target, hit.side, hit.source) and returns that part, or null.
Hittable* strike(engine::Entity& target, const Hit& hit);

}  // namespace game
