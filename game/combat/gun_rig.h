#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

/// The parts of a gun's visual that the game finds again, named by the template that built them. The game
/// reads them here and never counts children, so a template may build its children in any order.
class GunRig : public engine::Behaviour {
 public:
  /// Bullets leave from it; it carries the gun's RecoilPattern.
  engine::EntityRef muzzle;
  /// Shown while the gun fires; hidden when it is built.
  engine::EntityRef flash;
  /// A beam gun's line; none on other guns.
  engine::Ref<engine::LineRenderer> beam;
  /// A flamer's stream of damaging particles; none on other guns.
  engine::Ref<engine::ParticleSystem> stream;

  /// Wiring only: set once by the template, never changed in play.
  bool holdsState() const override { return false; }
};

}  // namespace game
