#pragma once

// A firing range on the test stage: targets made of any mix of the behaviours a bullet asks for, a bullet
// resting on a target (so the first physics step reports the overlap), and effect templates that record
// where their copies were left.

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "game/enemies/dummy.h"
#include "game/enemies/zombie.h"
#include "game/hazards/breachable.h"
#include "game/hazards/oil_tank.h"
#include "game/hazards/sentry_gun.h"
#include "game/level/real_item.h"
#include "game/names.h"
#include "tests/game/player/vitals_stage.h"

namespace game::testing {

/// Soldiers on the range take every hit of a case without falling, so the hits read off their health.
inline constexpr int32_t kSturdy = 100000;

enum TargetParts : unsigned {
  kSoldier = 1u << 0,
  kZombie = 1u << 1,
  kTank = 1u << 2,
  kDoor = 1u << 3,
  kSentryOnChild = 1u << 4,
  kSentryOnInactiveChild = 1u << 5,
  kDummy = 1u << 6,
  kPickup = 1u << 7,
  kSentryOnItself = 1u << 8,
};

struct Effect {
  std::string name;
  engine::Vec2 at;
  float rotation;
};

class BulletRange : public VitalsStage {
 public:
  std::vector<Effect> effects;
  int brokenDoors = 0;                          // a broken door leaves its wreck and is gone
  static constexpr float kEffectRotation = 30;  // the effect templates' own

  BulletRange() {
    for (const char* name : {"Blood", "HitEffect"})
      templates.add(name, [this, name](engine::Entity& e) {
        e.transform().setRotation(kEffectRotation);
        effects.push_back({name, e.transform().position(), e.transform().rotation()});
      });
    templates.add("Broken door", [this](engine::Entity&) { ++brokenDoors; });
    templates.add("Dummy remains", [this](engine::Entity& e) {
      effects.push_back({"Dummy remains", e.transform().position(), e.transform().rotation()});
    });
  }

  /// A one-unit box at `at` with the given tag and parts.
  engine::Entity& target(engine::Vec2 at, const std::string& tag, unsigned parts) {
    engine::Entity& e = extra("target", at);
    e.setTag(tag);
    e.add<engine::BoxCollider>();
    if (parts & kSoldier) e.add<Enemy>().Health = kSturdy;
    if (parts & kZombie) e.add<Zombie>().Health = kSturdy;
    if (parts & kTank) {
      // One point per hit, and far from going up: the hits are counted in what it lost.
      auto& tank = e.add<OilTank>();
      tank.Health = kSturdy;
      tank.takedamage = 1;
    }
    if (parts & kDoor) e.add<Breachable>().brechaeble = "Broken door";
    // The enemies' turret: the player's own ignores hits.
    if (parts & kSentryOnItself) e.add<SentryGun>().Target = names::kPlayerTag;
    if (parts & (kSentryOnChild | kSentryOnInactiveChild)) {
      engine::Entity& mount = scene.create("turret", at, 0, e.ref());
      mount.add<SentryGun>().Target = names::kPlayerTag;
      if (parts & kSentryOnInactiveChild) mount.setActive(false);
    }
    if (parts & kDummy) {
      Dummy& d = e.add<Dummy>();
      d.Health = 30;
      d.takeDamage = 10;
      d.DiePrefab = "Dummy remains";
    }
    if (parts & kPickup) e.add<RealItem>();
    return e;
  }

  /// A resting bullet with a small trigger, tagged "Bullet", turned away from the effects' rotation.
  template <class BulletType>
  engine::Entity& bullet(engine::Vec2 at) {
    engine::Entity& e = extra("bullet", at);
    e.setTag("Bullet");
    e.transform().setRotation(70);
    auto& body = e.add<engine::Body>();
    body.setType(engine::BodyType::Kinematic);
    auto& trigger = e.add<engine::CircleCollider>();
    trigger.setRadius(0.1f);
    trigger.setTrigger(true);
    auto& b = e.add<BulletType>();
    b.BloodPrefab = "Blood";
    b.HitPrefab = "HitEffect";
    return e;
  }

  /// What happened to the target, in words: "soldier 25", "zombie 25", "tank", "door", "sentry",
  /// "dummy 20", "player 80", joined by spaces; empty when nothing was hit.
  std::string hitsOn(const engine::EntityRef& ref) {
    std::string out;
    auto add = [&](const std::string& word) { out += (out.empty() ? "" : " ") + word; };
    engine::Entity* e = ref.get();
    if (!e) return brokenDoors ? "door " + std::to_string(brokenDoors) : "gone";
    if (auto* x = e->get<Enemy>(); x && x->Health != kSturdy)
      add("soldier " + std::to_string(kSturdy - x->Health));
    if (auto* x = e->get<Zombie>(); x && x->Health != kSturdy)
      add("zombie " + std::to_string(kSturdy - x->Health));
    if (auto* x = e->get<OilTank>(); x && x->Health != kSturdy)
      add("tank " + std::to_string(kSturdy - x->Health));
    if (auto* x = e->getInChildren<SentryGun>(true); x && x->TotalHealth != 100)
      add("sentry " + std::to_string((100 - x->TotalHealth) / x->TakeDamage));
    if (auto* x = e->get<Dummy>(); x && x->Health != 30) add("dummy " + std::to_string(x->Health));
    if (auto* x = e->get<PlayerMovement>(); x && x->Health != 100) add("player " + std::to_string(x->Health));
    return out;
  }

  std::string effectNames() const {
    std::string out;
    for (const Effect& e : effects) out += (out.empty() ? "" : " ") + e.name;
    return out;
  }
};

}  // namespace game::testing
