#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/vec2.h"
#include "game/combat/hit.h"

namespace engine {
class Body;
class UiImage;
}  // namespace engine

namespace game {

/// The melee enemy of the zombie waves. It always knows where the player is: every frame it faces the
/// player and pushes its body straight at him, with no path finding, so walls and other bodies stop it and
/// a crowd spills round corners. Touching the player it bites at its own pace; leaning on a wall it wears
/// the wall down, and a damaging wall hurts it back. It dies into its death effect and a scatter of coins.
/// The entity is tagged "Enemy" and carries a dynamic Body and a solid collider. Zombies are not counted
/// towards clearing a stage; the ZombieCensus counts them for the waves.
class Zombie : public engine::Behaviour, public Hittable {
 public:
  // ---- Fields (authored ones marked)
  /// Authored: hit points.
  int32_t Health = 100;
  /// Authored: world units per second of physics time.
  float MoveSpeed = 2;
  /// Authored: left where the zombie falls.
  std::string DiePrefab;
  /// Authored: seconds between two hurts from a damaging wall.
  float damagerate = 1;
  /// Authored: seconds between two bites.
  float givedamgerate = 1;
  /// Authored: one bite.
  int32_t givedamage = 10;
  /// The health bar over the zombie.
  engine::Ref<engine::UiImage> Healthfill;
  /// Coins flung out on death.
  int32_t giveCoins = 2;
  /// Authored: coin templates; each dropped coin is drawn from them.
  std::vector<std::string> coinprefab;
  /// Authored, optional: the visible body, turned to face the player. Unset, the zombie's own entity
  /// turns. Turning only the look spares the physics body a move to a new angle every step, which it
  /// does not need: the zombie is round.
  engine::EntityRef Look;

  // ---- Hooks
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  /// The chase.
  void onFrame(float dt) override;
  /// The first touch already bites or wears the wall, as every later report of the same touch does.
  void onContactBegin(const engine::Contact& contact) override;
  void onContactStay(const engine::Contact& contact) override;
  // A touch matters only for whom it is with, and never when that is another of the horde's layer: the
  // touches inside a crowd, most of its touches, then cost no dispatch.
  static constexpr bool kReadsContactGeometry = false;
  static constexpr bool kHearsTouchesWithinItsLayer = false;

  // ---- Operations
  /// A hit from a bullet, damaging particles, the player's weapons, a blast, a beam or a damaging wall.
  /// Ignored once dead.
  void TakeDamage(int damage);
  TargetKind targetKind() const override { return TargetKind::Zombie; }
  void takeHit(const Hit& hit) override { TakeDamage(hit.amount); }
  /// Turns to the player and asks the body to step towards him. Does nothing without a player.
  void HandleMove();

  bool dead() const { return Health <= 0; }

 private:
  void touching(const engine::Contact& contact);
  void bite(const engine::EntityRef& target, float now);
  void Die();

  // ---- Run-time state no other code needs
  /// The player's entity, taken before the first frame when there is one then.
  engine::EntityRef Player;
  /// Unit vector towards the player, renewed every frame.
  engine::Vec2 LookDir{};
  engine::Ref<engine::Body> rb;
  /// Game clock after which a damaging wall may hurt the zombie again.
  float nextdamgerate = 0;
  /// Game clock after which the zombie may bite again.
  float nextgivedamgerate = 0;
  // The health the zombie started with: the bar shows what is left of it.
  int32_t fullHealth_ = 0;
  bool counted_ = false;
};

}  // namespace game
