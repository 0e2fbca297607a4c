#pragma once

// Everything that can be hurt takes its hits through one door.
//
// A hit is an amount, the side that dealt it and what dealt it (a bullet, the knife, a beam, fire or gas).
// A behaviour that can be hurt derives from Hittable as well as from engine::Behaviour, says which kind of
// target it is and takes the hit in its own way (a soldier loses health, a door breaks, a tank counts it):
//
//   class Mine : public engine::Behaviour, public Hittable {
//    public:
//     TargetKind targetKind() const override { return TargetKind::Explosive; }
//     void takeHit(const Hit& hit) override { ... }
//   };
//
// That is all a new kind of target needs. Bullets, damaging particles, the knife and the beam never name a
// target type: they ask strike() or partHitBy() (hit_rules.h), which decide in one place which side may
// hurt which kind and which of an entity's parts a hit lands on. A new weapon or hazard that hurts things
// adds a HitSource and its row in that table (hit_rules.cpp), and no target changes; a target that is
// hurt like none of the kinds below adds a kind and its column there, and no weapon changes.

#include <cstdint>

#include "engine/core/handle.h"

namespace game {

/// Whose hit it is.
enum class Side : uint8_t {
  Player,  // the player's guns, knife and beams, and turrets on his side
  Enemy,   // soldiers' bullets and turrets that fight the player
  Hazard,  // fire and gas: they hurt whoever stands in them
};

/// What dealt the hit.
enum class HitSource : uint8_t {
  Bullet,
  Knife,
  Beam,
  Particle,   // a damaging particle: fire, gas
  Grenade,    // a grenade's blast
  Explosion,  // an oil tank going up
  Mine,       // a land mine's blast
  Bite,       // a zombie's teeth
};

/// What a target is, as far as hitting goes: the rules ask it, and flesh bleeds where it is hit.
enum class TargetKind : uint8_t {
  Player,     // the player's soldier
  Soldier,    // an enemy soldier
  Zombie,     // a zombie of the waves
  Breakable,  // doors and thin walls: they break at one blow
  Explosive,  // oil tanks: they count hits until they go up
  Turret,     // a sentry gun
  Dummy,      // a training target
};

struct Hit {
  int32_t amount = 0;
  Side side = Side::Hazard;
  HitSource source = HitSource::Bullet;
  /// What dealt it (the bullet, the fire, the player's soldier); may be gone by the time it is read.
  engine::EntityRef from;
};

/// Something that can be hurt. Derive a behaviour from it; hits reach it only through the rules.
class Hittable {
 public:
  virtual ~Hittable() = default;
  virtual TargetKind targetKind() const = 0;
  /// A hit the rules let through. A target that is already dead or broken ignores it.
  virtual void takeHit(const Hit& hit) = 0;
};

}  // namespace game
