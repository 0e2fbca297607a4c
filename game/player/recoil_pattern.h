#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/vec2.h"

namespace game {

/// The muzzle of a gun ("Bulletpoint"): the wandering offsets that successive shots leave from, and the
/// magazine. Shots move this entity, so the pattern must sit on the muzzle itself. Enemy soldiers use the
/// same behaviour for their guns.
class RecoilPattern : public engine::Behaviour {
 public:
  // ---- Authored
  /// Offsets still to come in this pass, front first: local positions of the muzzle in its weapon's space.
  std::vector<engine::Vec2> Patterns;
  /// The muzzle's rest position (local), put back when a pass starts over.
  engine::Vec2 originalpos{};
  int32_t OriginalClipSize = 0;

  /// Shots left in the magazine.
  int32_t currentammo = 0;

  /// Fills the magazine and keeps a copy of the whole pattern. Done as soon as the muzzle exists, not
  /// before its first frame: a second gun that is drawn for the first time must not read as empty in the
  /// frame it appears, or it would start a reload it does not need.
  void onCreate() override;

  /// The next offset. The list must not be empty (a shot resets the pattern first).
  engine::Vec2 Nextpattern() const { return Patterns.front(); }
  void RemovePattern();
  /// Starts a new pass: the whole pattern again, and the muzzle back at rest.
  void ResetPattern();
  void Restorepattern();
  /// Authoring command: appends the muzzle's present local position to the pattern.
  void StorePattern();
  /// Authoring command: records the muzzle's present local position as its rest position.
  void StoreOriginalPos();

  const std::vector<engine::Vec2>& storedPattern() const { return storePattern; }

 private:
  std::vector<engine::Vec2> storePattern;
};

/// One shot's walk along the pattern: a new pass when the last one is used up, then the muzzle steps to the
/// next offset. Returns the offset used.
engine::Vec2 stepRecoil(RecoilPattern& pattern);

}  // namespace game
