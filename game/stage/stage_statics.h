#pragma once

#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/scene_system.h"

namespace engine {
class Animator;
class Scene;
}  // namespace engine

namespace game {

class BlackMarketManager;
class GameManage;

/// What a stage publishes for everything else in it to find. The Scene object lives for the whole program,
/// so these outlive scene loads; each new stage controller overwrites them on creation, and a handle left
/// over from an earlier scene simply reads as absent.
class StageStatics : public engine::SceneSystem {
 public:
  explicit StageStatics(engine::Scene&) {}

  /// The stage controller now running.
  engine::Ref<GameManage> instance;
  /// The player's entity.
  engine::EntityRef Player;
  /// The entity tagged "MainCamera".
  engine::EntityRef Camera;
  /// The camera's animator: firing sets its flags "Fire", "Auto", "Single"; a hit plays
  /// "camera shack on shoot".
  engine::Ref<engine::Animator> CamShake;
  /// Enemy soldiers killed since this stage was created (never zombies).
  int32_t diedenemies = 0;
  /// The player's coins of this stage, kept here because the player's entity is destroyed after death
  /// while the end screen still pays a reward on them.
  int32_t stageCoins = 0;
  /// Unset when the stage has no black market.
  engine::Ref<BlackMarketManager> blackMarket;
  /// The class-choice canvas; kept from an earlier stage when this one has none.
  engine::EntityRef abiltycanvas;

  /// The advertising game identifier.
  std::string PlayStoreID = "1234567";
  std::string interstetialAd = "video";
  std::string rewardedAd = "rewardedVideo";
};

}  // namespace game
