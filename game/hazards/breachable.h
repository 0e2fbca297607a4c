#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "game/combat/hit.h"
#include "game/player/player_movement.h"

namespace game {

/// A door or thin wall that breaks at one blow: a player bullet, damaging particles, a grenade blast, the
/// player's weapons, or the player dashing into it. Its broken version is left in its place.
class Breachable : public engine::Behaviour, public Hittable {
 public:
  engine::Ref<PlayerMovement> player;  // from the stage before the first frame
  std::string brechaeble;              // template of the broken door

  void onStart() override;
  void onContactBegin(const engine::Contact& contact) override;
  void onContactStay(const engine::Contact& contact) override;

  /// Breaks the door. Blows that land after the first (two bullets in one frame, a dash and a shot) find
  /// it already broken and leave no second wreck.
  void Breach();
  bool broken() const { return broken_; }

  TargetKind targetKind() const override { return TargetKind::Breakable; }
  /// Any hit that gets through breaks the door at once.
  void takeHit(const Hit&) override { Breach(); }

 private:
  bool dashedInto(const engine::Contact& contact) const;

  bool broken_ = false;
};

}  // namespace game
