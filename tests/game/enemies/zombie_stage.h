#pragma once

// The test stage with zombies: each one a dynamic body with a solid circle, tagged "Enemy". The player
// stands at the origin. Coin and death-effect templates count what the zombies leave.

#include <string>

#include "engine/physics/body.h"
#include "engine/physics/circle_collider.h"
#include "engine/ui/ui_image.h"
#include "game/enemies/zombie.h"
#include "game/enemies/zombie_census.h"
#include "tests/game/stage_fixture.h"

namespace game::testing {

class ZombieStage : public StageFixture {
 public:
  int coinsMade = 0, bigCoinsMade = 0, deathsMade = 0;

  ZombieStage() {
    templates.add("Coin", [this](engine::Entity& e) {
      ++coinsMade;
      coin(e);
    });
    templates.add("BigCoin", [this](engine::Entity& e) {
      ++bigCoinsMade;
      coin(e);
    });
    templates.add("ZombieDeath", [this](engine::Entity&) { ++deathsMade; });
    templates.add("Zombie", [](engine::Entity& e) { build(e); });
  }

  /// A zombie at `at`, built before start() and committed with the stage.
  Zombie& zombie(engine::Vec2 at) {
    engine::Entity& e = extra("zombie", at);
    return build(e);
  }

  static Zombie& build(engine::Entity& e) {
    e.setTag("Enemy");
    auto& body = e.add<engine::Body>();
    body.setType(engine::BodyType::Dynamic);
    body.setFixedRotation(true);
    e.add<engine::CircleCollider>().setRadius(0.4f);
    auto& z = e.add<Zombie>();
    z.Health = 100;
    z.MoveSpeed = 2;
    z.DiePrefab = "ZombieDeath";
    z.coinprefab = {"Coin"};
    return z;
  }

  ZombieCensus& census() { return scene.system<ZombieCensus>(); }

 private:
  static void coin(engine::Entity& e) {
    e.add<engine::Body>().setType(engine::BodyType::Dynamic);
    auto& c = e.add<engine::CircleCollider>();
    c.setRadius(0.1f);
    c.setTrigger(true);
  }
};

}  // namespace game::testing
