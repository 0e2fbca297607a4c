#pragma once

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "game/combat/hit.h"

namespace game {

/// A training target: every hit costs it the same, whatever hit it, and at zero it leaves DiePrefab
/// behind and is gone. It drops nothing and counts towards nothing.
class Dummy : public engine::Behaviour, public Hittable {
 public:
  // ---- Authored
  /// Left where the dummy falls.
  std::string DiePrefab;
  int32_t Health = 100;
  /// Health lost per hit.
  int32_t takeDamage = 10;

  /// One hit (a player bullet). Hits on a fallen dummy change nothing.
  void TakeDamage();

  TargetKind targetKind() const override { return TargetKind::Dummy; }
  /// Whatever the hit carried, the dummy loses takeDamage.
  void takeHit(const Hit&) override { TakeDamage(); }
};

}  // namespace game
