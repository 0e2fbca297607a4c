#pragma once

#include <optional>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/vec2.h"
#include "engine/physics/physics_world.h"

namespace engine {
class AudioSource;
class Entity;
class LineRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

class PlayerMovement;
class UiInventory;
struct GunRound;
struct Weapon;
enum class WeaponType : int32_t;

/// The soldier's firing: the aim line and crosshair, the trigger on the aim stick, the gun in hand (bullet,
/// fan, beam or flame) or the knife, the muzzle flash and the magazine with its reload. Its run-time state is
/// its own; it reads the numbers the inventory puts into the soldier and writes back only `shooting`,
/// `reloading`, `nextfirerate` and `shotsFired`.
class PlayerFiring {
 public:
  explicit PlayerFiring(PlayerMovement& soldier) : soldier_(soldier) {}

  /// When the soldier joins: the voice his shots use.
  void wire();
  /// Once the soldier is set up: the aim line and the inventory whose gun is in hand.
  void create();
  /// Aim line and crosshair along the facing, shown only with a gun in hand.
  void showAim(float dt);
  /// A fallen soldier aims at nothing.
  void hideAim();
  void shoot();
  engine::Routine reload(float reloadTime);
  void handleKnife();
  engine::Routine bulletSpread();
  engine::Routine muzzleFlashOff();

 private:
  void magazineStep();
  /// The aim stick's pull, 0 to 1.
  float triggerStrength() const;
  void fireOnce(WeaponType type, const Weapon* gun, engine::Entity& muzzle);
  void beamHit(engine::Entity& target, engine::Vec2 point);
  /// What the gun in hand sends out: the bullet template, its speed and the gun's damage.
  GunRound round() const;

  PlayerMovement& soldier_;
  engine::Ref<engine::AudioSource> playeraudio;
  engine::Ref<UiInventory> inventory;
  std::optional<engine::RayHit> raycastHit;
  engine::Ref<engine::LineRenderer> RaycastLine;
  float nextknifefirerate = 0;
  engine::EntityRef muzzleflash;
  engine::Ref<engine::LineRenderer> Lazer;
  engine::Ref<engine::ParticleSystem> particle;
  float LazerDamageRate = 0;
  float nextLazerDamageRate = 0;
  engine::RoutineId reloadRoutine;
};

}  // namespace game
