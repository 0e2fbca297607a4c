#pragma once

// The test stage with enemy soldiers built as the game builds them: tagged "Enemy", a kinematic body and a
// collider on the enemy layer, an audio source, body and weapon sprites, a detection point at the centre, a
// muzzle ahead with its recoil pattern, a muzzle flash and a health bar. The player stands at the origin on
// the player layer. Every bullet a soldier fires is logged with the frame it appeared in.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/ui/ui_image.h"
#include "game/player/recoil_pattern.h"
#include "tests/game/stage_fixture.h"

namespace game::testing {

inline constexpr int kPlayerLayer = 1;
inline constexpr int kEnemyLayer = 2;

inline engine::ClipPtr silentClip(const char* name) {
  return engine::AudioClip::make(name, std::vector<float>(441, 0.0f));
}

class SoldierStage : public StageFixture {
 public:
  struct Shot {
    engine::EntityRef bullet;
    int frame;
  };
  std::vector<Shot> shots;
  int frameNumber = 0;
  int deathEffects = 0;
  int coinsMade = 0;
  std::vector<engine::EntityRef> coins;

  SoldierStage() {
    controller().gameMode = GameMode::DefusalMode;
    player.get()->setLayer(kPlayerLayer);
    templates.add("Shot", [this](engine::Entity& e) {
      e.add<engine::Body>();  // no collider: it flies through everything and hits nothing
      shots.push_back({e.ref(), frameNumber});
    });
    templates.add("Fallen", [this](engine::Entity&) { ++deathEffects; });
    templates.add("Coin", [this](engine::Entity& e) {
      ++coinsMade;
      e.add<engine::Body>().setLinearDamping(2);
      e.add<engine::CircleCollider>().setTrigger(true);
      coins.push_back(e.ref());
    });
  }

  /// A soldier at `at`, committed with the stage; change his fields before start().
  Enemy& soldier(engine::Vec2 at, std::vector<Enemy::EnemyStat> variants = {defaultVariant()}) {
    engine::Entity& e = extra("soldier", at);
    e.setTag("Enemy");
    e.setLayer(kEnemyLayer);
    e.add<engine::Body>().setType(engine::BodyType::Kinematic);
    e.add<engine::CircleCollider>().setRadius(0.4f);
    e.add<engine::AudioSource>();
    auto child = [&](const char* name, engine::Vec2 local) -> engine::Entity& {
      return scene.create(name, at + local, 0, e.ref());
    };
    engine::Entity& look = child("body", {});
    look.add<engine::SpriteRenderer>().sprite = "unauthored";
    engine::Entity& gun = child("weapon", {0, 0.3f});
    gun.add<engine::SpriteRenderer>().sprite = "unauthored";
    engine::Entity& eyes = child("check", {});
    engine::Entity& muzzle = child("muzzle", {0, 0.7f});
    auto& pattern = muzzle.add<RecoilPattern>();
    pattern.Patterns = {{0, 0.7f}, {0.1f, 0.75f}, {-0.1f, 0.72f}};
    pattern.originalpos = {0, 0.7f};
    engine::Entity& flash = child("flash", {0, 0.9f});
    engine::Entity& bar = child("bar", {0, 0.8f});

    auto& enemy = e.add<Enemy>();
    enemy.TypesOfEnemy = std::move(variants);
    enemy.Body = look.get<engine::SpriteRenderer>();
    enemy.Weapon = gun.get<engine::SpriteRenderer>();
    enemy.CheckPlayerpos = eyes.ref();
    enemy.Bullet_point = muzzle.ref();
    enemy.Muzzleflash = flash.ref();
    enemy.Healthfill = bar.add<engine::UiImage>();
    enemy.Bullet_prefab = "Shot";
    enemy.DiePrefab = "Fallen";
    enemy.coinprefab = "Coin";
    enemy.PlayerLayer = engine::LayerMask::of(kPlayerLayer);
    enemy.PlayerFindRadius = 8;
    enemy.bullet_Travel_speed = 10;
    enemy.deathsounds = {silentClip("cry")};
    return enemy;
  }

  static Enemy::EnemyStat defaultVariant() { return {"rifle", "trooper", silentClip("bang"), 0.25f, false}; }

  /// A solid block of wall between two points, as cover.
  engine::EntityRef wall(engine::Vec2 centre, engine::Vec2 size) {
    engine::Entity& w = extra("wall", centre);
    w.add<engine::BoxCollider>().setSize(size);
    return w.ref();
  }

  void run(int n) {
    for (int i = 0; i < n; ++i) {
      ++frameNumber;
      scene.tick(kStep);
    }
  }

  /// Frames in which a bullet appeared.
  std::vector<int> shotFrames() const {
    std::vector<int> out;
    for (const Shot& s : shots)
      if (out.empty() || out.back() != s.frame) out.push_back(s.frame);
    return out;
  }
};

}  // namespace game::testing
