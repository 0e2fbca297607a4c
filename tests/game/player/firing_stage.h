#pragma once

// A stage for firing: bullets, blood and hit effects as templates that count themselves, the camera's shake
// flags, the soldier's recoil and knife states, and a thumb on the aim stick pointing straight up.

#include <string>
#include <vector>

#include "engine/physics/body.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "game/enemies/player_bullet.h"
#include "tests/game/items/inventory_fixture.h"

namespace game::testing {

inline constexpr int kTargetLayer = 8;
// Quarter-second frames keep the game clock exact, so "strictly later" is tested as written.
inline constexpr float kQuarter = 0.25f;

class FiringStage : public InventoryFixture {
 public:
  std::vector<engine::EntityRef> bullets;

  explicit FiringStage(GunTemplate rifleGun = {}, GunTemplate pistolGun = {6, {{0, 2}}})
      : InventoryFixture(rifleGun, pistolGun) {
    templates.add("Bullet", [this](engine::Entity& e) {
      e.add<engine::Body>().setType(engine::BodyType::Kinematic);
      e.add<PlayerBullet>();
      bullets.push_back(e.ref());
    });
    templates.add("Blood", [](engine::Entity&) {});
    templates.add("Hit", [](engine::Entity&) {});
    mover().Bullet_prefab = "Bullet";
    mover().Blood_prefab = "Blood";
    mover().Hit_prefab = "Hit";
    mover().bullet_Travel_speed = 10;
    scene.system<engine::PhysicsWorld>().setLayerName(kTargetLayer, "Target");
    mover().Lazerlayer = engine::LayerMask::of(kTargetLayer);
    mover().Enemylayer = engine::LayerMask::of(kTargetLayer);
    mover().KnifeStabSound = engine::AudioClip::make("stab", std::vector<float>(88200, 0.1f));

    using P = engine::AnimatorParameter;
    shake.get()->parameters = {{"Fire", P::Type::Bool}, {"Auto", P::Type::Bool}, {"Single", P::Type::Bool}};
    playerAnimator.get()->states = {{"Idle", {}, 1}, {"Recoil", {}, 1}, {"knife attack", {}, 1}};
    playerAnimator.get()->defaultState = "Idle";
  }

  /// A solid thing on the target layer, straight ahead of the soldier.
  engine::Entity& target(const char* name, engine::Vec2 at) {
    engine::Entity& e = extra(name, at);
    e.setLayer(kTargetLayer);
    e.add<engine::BoxCollider>().setSize({4, 1});
    return e;
  }
  /// Starts the stage, draws `presses` weapons and puts a thumb on the aim stick at `pull` straight up.
  void begin(int presses, float pull = 1) {
    start();
    frames(1, kQuarter);
    for (int i = 0; i < presses; ++i) inv().ChangeWeapon();
    aim(pull);
  }
  void aim(float pull) {
    if (aiming_) {
      slide(kAimFinger, kAimHome + engine::Vec2{0, pull} * kStickRadius);
    } else {
      holdStick(kAimFinger, kAimHome, {0, pull});
      aiming_ = true;
    }
  }
  void letGo() {
    lift(kAimFinger, kAimHome);
    aiming_ = false;
  }
  void quarters(int n) { frames(n, kQuarter); }
  bool flag(const char* name) { return shake.get()->getBool(name); }
  std::string soldierState() { return std::string(playerAnimator.get()->currentState()); }

 private:
  bool aiming_ = false;
};

}  // namespace game::testing
