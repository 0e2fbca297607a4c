#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/vec2.h"
#include "engine/physics/layers.h"
#include "game/combat/hit.h"

namespace engine {
class AudioSource;
class Body;
class SpriteRenderer;
class UiImage;
}  // namespace engine

namespace game {

class RecoilPattern;
struct GunRound;

/// An enemy soldier: a gunman who holds the spot he was placed on. While the player is inside his detection
/// circle he turns to face the player; once the player stands in his line of fire he waits a second, then
/// fires at his weapon's rate, one aimed bullet or a fan of five, the muzzle wandering along its recoil
/// pattern. He dies into a death effect and coins, and his death counts towards clearing the stage.
/// The entity is tagged "Enemy" (the bot and the room cleaners find soldiers by it) and carries an
/// AudioSource and a kinematic Body.
class Enemy : public engine::Behaviour, public Hittable {
 public:
  /// One look-and-weapon variant. A soldier draws his body and his weapon independently, so a trooper's
  /// uniform can come with a rifleman's gun.
  struct EnemyStat {
    std::string Weapon;  // sprite of the weapon renderer
    std::string BodySkin;
    engine::ClipPtr WeaponSound;
    float Firerate = 0.5f;  // seconds between shots
    bool WeaponSpread = false;
  };

  // ---- Fields (authored ones marked). The drawn variant's numbers and the state of his fire that the
  // stage's threat arrows read stay public; the rest of his run-time state is private below.
  /// Authored: the muzzle point, a child; bullets leave from it.
  engine::EntityRef Bullet_point;
  /// Seconds between shots, from the drawn variant.
  float firerate = 0.5f;
  /// Game clock after which the next shot may go.
  float nextfirerate = 0;
  /// Authored: the bullet template (EnemyBullet and a body).
  std::string Bullet_prefab;
  /// Authored: world units per second.
  float bullet_Travel_speed = 12;
  /// Authored.
  int32_t Health = 100;
  /// Authored: left where the soldier falls.
  std::string DiePrefab;
  /// Coins flung out on death.
  int32_t giveCoins = 2;
  /// Authored: the coin pickup template.
  std::string coinprefab;
  /// The player was inside the detection circle this frame.
  bool playerFound = false;
  /// Authored: what the detection circle looks for.
  engine::LayerMask PlayerLayer = engine::LayerMask::all();
  /// Authored: radius of the detection circle.
  float PlayerFindRadius = 8;
  /// Authored: a child; centre of the detection circle and origin of the line of sight.
  engine::EntityRef CheckPlayerpos;
  /// The health bar over the soldier.
  engine::Ref<engine::UiImage> Healthfill;
  /// Authored: at least one.
  std::vector<EnemyStat> TypesOfEnemy;
  engine::Ref<engine::SpriteRenderer> Weapon;
  engine::Ref<engine::SpriteRenderer> Body;
  /// Authored: one of them is heard on death.
  std::vector<engine::ClipPtr> deathsounds;
  /// Heard for every shot, from the drawn variant.
  engine::ClipPtr Weaponsound;
  /// Shown while the soldier fires.
  engine::EntityRef Muzzleflash;
  /// From the drawn variant: every shot is a five-bullet fan.
  bool WeaponSpread = false;

  // ---- Hooks
  /// Draws the look and the weapon, then takes the references the frames use.
  void onStart() override;
  /// Detection, line of sight and fire, then the aim.
  void onFrame(float dt) override;

  // ---- Operations
  /// A hit from a bullet, damaging particles, the player's weapons or a blast. Ignored once dead.
  void TakeDamage(int Damage);
  TargetKind targetKind() const override { return TargetKind::Soldier; }
  void takeHit(const Hit& hit) override { TakeDamage(hit.amount); }
  bool PlayerFound();
  /// The player is straight ahead with nothing solid between.
  bool PlayerCheck();
  void Shoot();
  /// While set the soldier may not fire: set whenever he loses sight of the player, cleared a second after
  /// he sees him.
  bool coolingDown() const { return iscooldown; }

 private:
  void Die();
  engine::Routine Cooldown();
  engine::Routine BulletSpread();
  engine::Routine MuzzleFlasOff();
  void aimAtPlayer(const engine::Entity& player);
  GunRound round() const;
  void setMuzzleFlash(bool shown);
  bool muzzleFlashShown() const;

  // ---- Run-time state no other code needs
  /// The player's entity, from the stage before the first frame.
  engine::EntityRef Player;
  /// The muzzle's recoil pattern, from Bullet_point before the first frame.
  engine::Ref<RecoilPattern> recoilPattern;
  /// Facing in degrees.
  float lookangle = 0;
  /// Unit vector from the soldier to the player, as last aimed.
  engine::Vec2 playerdir{};
  engine::Ref<engine::Body> rb;
  engine::Ref<engine::AudioSource> enemyaudio;
  /// The variant drawn last.
  int32_t randstat = 0;
  /// While set the soldier may not fire; armed again whenever he loses sight of the player.
  bool iscooldown = true;
  // The health the soldier started with: the bar shows what is left of it.
  int32_t fullHealth_ = 0;
};

}  // namespace game
