#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/vec2.h"
#include "engine/physics/layers.h"
#include "game/combat/hit.h"

namespace engine {
class AudioSource;
class UiImage;
}  // namespace engine

namespace game {

/// A turret's head on its base (the head's parent). It fights for one of two sides, named by `Target`:
/// - "Enemy": the player's turret. It looks for the nearest enemy inside `FireRadius` every frame and fires
///   whenever its pace allows, through walls; it ignores hits and goes with its base when its lifetime is
///   over (the bar shows the time left).
/// - "Player": the enemies' turret. It aims at the player and fires only while a ray from its muzzle meets
///   the player first; hits wear its hit points down (the bar shows them) and the last one takes its base.
/// On both sides the head turns smoothly towards its aim, and shots leave along the head's facing, so a
/// turret still turning fires off target. Any other `Target` only turns the head to its last aim.
class SentryGun : public engine::Behaviour, public Hittable {
 public:
  // ---- Fields (authored ones marked)
  /// The player (side "Player", taken before the first frame) or the nearest enemy (side "Enemy", renewed
  /// every frame; none when nothing is in range).
  engine::EntityRef Targetpos;
  /// Authored: smoothing time of the head's turn, in seconds.
  float Rotspeed = 0.2f;
  /// Authored: the muzzle; bullets leave from it and the enemy side's line of sight starts there.
  engine::EntityRef CheckPlayerpos;
  /// Unit vector from the turret to its target.
  engine::Vec2 playerdir{};
  /// The aim, in degrees; kept while there is no target.
  float angle = 0;
  /// The turn's angular velocity, carried between frames.
  float refrotspeed = 0;
  /// Authored: seconds between shots.
  float firerate = 0.25f;
  /// Game clock after which the next shot may go.
  float nextfirerate = 0;
  /// Authored: bullet template of the turret's side.
  std::string Bullet_prefab;
  /// Authored: world units a second.
  float bullet_Travel_speed = 14;
  /// Authored: written into every bullet fired.
  int32_t BulletDamage = 10;
  /// Authored: the side it fights, "Enemy" or "Player" (game::names::kEnemyTag, kPlayerTag).
  std::string Target;
  /// Authored: layers of the nearest-enemy search.
  engine::LayerMask EnemyLayer = engine::LayerMask::all();
  /// The nearest enemy found this frame.
  engine::EntityRef closesetenemy;
  /// Authored: radius of the nearest-enemy search.
  float FireRadius = 8;
  /// Authored: lifetime of the player's turret.
  float EffectTime = 30;
  /// Lifetime left.
  float effecttime = 0;
  /// Lifetime left (side "Enemy") or hit points left (side "Player").
  engine::Ref<engine::UiImage> Health;
  /// Authored: the shot.
  engine::ClipPtr SentryGunSound;
  engine::Ref<engine::AudioSource> audioSource;
  /// Hit points one hit takes (side "Player").
  int32_t TakeDamage = 3;
  /// Hit points (side "Player").
  int32_t TotalHealth = 100;
  /// Authored: shown by a shot, hidden in a later frame.
  engine::EntityRef Muzzleflash;

  // ---- Hooks
  void onStart() override;
  void onFrame(float dt) override;

  // ---- Operations
  /// One hit from a player bullet or a grenade; the loss is the turret's own TakeDamage. Only the enemies'
  /// turret takes it, and not once it is down.
  void TakeDamage1();
  /// The nearest enemy inside FireRadius: the first found, replaced only by one strictly nearer. None
  /// when the circle is empty.
  void CloseEnemy();

  TargetKind targetKind() const override { return TargetKind::Turret; }
  void takeHit(const Hit&) override { TakeDamage1(); }

  bool fightsEnemies() const;
  bool fightsPlayer() const;
  bool destroyed() const { return TotalHealth <= 0; }

 private:
  void fightEnemies(float dt);
  void fightPlayer();
  void fire();
  void turn(float dt);
  void destroyBase();

  // The hit points it started with: the bar shows what is left of them.
  int32_t fullHealth_ = 0;
};

}  // namespace game
