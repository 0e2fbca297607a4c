#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/physics/physics_world.h"

namespace game {

enum class GrenadeType : int32_t { Equippable = 0, Throwable = 1 };

/// A grenade: lying on the map as a pickup it adds one to the player's grenades when he walks into it;
/// thrown, it goes off after its fuse whatever it touches meanwhile. Its blast kills soldiers and zombies,
/// takes all the player has left (less what his shield absorbs), breaks doors and hits enemy turrets.
/// The entity carries a dynamic Body and a solid collider.
class Grenade : public engine::Behaviour {
 public:
  /// Authored: seconds of game time from the throw to the blast.
  float blastTime = 3;
  /// Authored: the blast effect.
  std::string BlastPrefab;
  /// Authored.
  float BlastRadius = 3;
  /// Authored: the mark left on the ground.
  std::string BlastMark;
  /// Authored on the template; the thrower makes its copy live right after spawning it.
  GrenadeType grenadeType = GrenadeType::Equippable;
  /// Optional: the look of a live grenade, put on its sprite when the fuse starts.
  std::string liveSprite;

  /// A live grenade lights its fuse.
  void onStart() override;
  /// A lying grenade is collected by the player's touch; a live one only bounces.
  void onContactBegin(const engine::Contact& contact) override;

 private:
  engine::Routine Blast();
  void hurt(engine::Entity& target);

  /// What the last blast query found.
  std::vector<engine::OverlapHit> objects;
};

}  // namespace game
