#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "game/combat/hit.h"

namespace game {

/// A deployable turret.
/// Not finished: only the one-hit entry point that player bullets call exists. Which side the gun fights
/// for (a gun on the player's side ignores hits), its health, aim and fire arrive with the sentry gun;
/// until then a hit is only counted in hitsTaken, which that work replaces.
class SentryGun : public engine::Behaviour, public Hittable {
 public:
  TargetKind targetKind() const override { return TargetKind::Turret; }
  void takeHit(const Hit&) override { TakeDamage1(); }

  /// One hit; the loss is the gun's own.
  void TakeDamage1() { ++hitsTaken; }

  int32_t hitsTaken = 0;
};

}  // namespace game
