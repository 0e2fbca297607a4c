#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/physics/layers.h"

namespace engine {
class AudioSource;
class LineRenderer;
class UiImage;
}  // namespace engine

namespace game {

class PlayerMovement;

/// A beam emplacement on the player's side, on its base (the laser's parent), for a limited time: the bar
/// shows the time left and the base goes when it is over. Of two kinds:
/// - Damageable: locks on to the nearest enemy inside FireRadius, draws its beam to it, faces it and hurts
///   it at a fixed pace;
/// - Healiable: while the player is inside FireRadius and below full health, draws its beam to him, faces
///   him and heals him at a fixed pace.
/// The first tick of every new beam comes at once: the pace restarts whenever the beam goes off.
class LaserGun : public engine::Behaviour {
 public:
  enum class Lazertype : uint8_t { Damageable = 0, Healiable = 1 };

  // ---- Fields (authored ones marked)
  /// The beam; drawn only while it is on.
  engine::Ref<engine::LineRenderer> lineRenderer;
  /// The nearest enemy found this frame (Damageable).
  engine::EntityRef closesetenemy;
  /// The player's entity, taken before the first frame.
  engine::EntityRef Player;
  /// Authored: lifetime in seconds.
  float EffectTime = 30;
  /// Lifetime left.
  float effectime = 0;
  /// Authored.
  Lazertype lazertype = Lazertype::Damageable;
  /// Authored: where the beam starts.
  engine::EntityRef Lazerpos;
  /// Authored: radius of the enemy search and of the player test.
  float FireRadius = 7;
  /// Authored: layers of the enemy search and of the damaging beam's ray.
  engine::LayerMask EnemyLayer = engine::LayerMask::all();
  /// Authored: layers of the player test and of the healing beam's ray.
  engine::LayerMask PlayerLayer = engine::LayerMask::all();
  /// Authored: seconds between two heals.
  float Healthincreaserate = 1;
  /// Game clock after which the next heal may come; 0 whenever the beam is off.
  float nextHealthincreaserate = 0;
  /// Authored: health added per heal.
  int32_t giveHealth = 5;
  /// Authored: seconds between two damage ticks.
  float damagegiverate = 0.25f;
  /// Game clock after which the next damage tick may come; 0 whenever there is no target.
  float nextdamagegiverate = 0;
  /// Authored: damage per tick.
  int32_t damagegive = 10;
  /// The player's controller, taken before the first frame.
  engine::Ref<PlayerMovement> player;
  /// The lifetime bar.
  engine::Ref<engine::UiImage> Health;
  /// Authored: the beam's sound.
  engine::ClipPtr lazersound;
  engine::Ref<engine::AudioSource> audioSource;

  // ---- Hooks
  void onStart() override;
  void onFrame(float dt) override;

  // ---- Operations
  /// The damaging laser's frame.
  void Shoot();
  /// The healing laser's frame.
  void Heal();
  /// The nearest enemy inside FireRadius, as the turret finds it.
  void CloseEnemy();

  bool beaming() const;

 private:
  void beamTo(engine::Vec2 target, engine::LayerMask rayLayers);
  void beamOff();
  void sound();
};

}  // namespace game
