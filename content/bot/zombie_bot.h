#pragma once

#include <cstdint>
#include <vector>

#include "content/bot/market_hand.h"
#include "engine/core/handle.h"
#include "engine/core/input.h"
#include "engine/core/vec2.h"
#include "engine/physics/layers.h"

namespace engine {
class Entity;
class PhysicsWorld;
class Scene;
}  // namespace engine

namespace game {
class PlayerMovement;
}

namespace content::bot {

struct ZombieBotSettings {
  /// The class card it taps when the choice opens.
  const char* classCard = "RECON";
  /// Zombies this close are fired at.
  float fireRange = 13;
  /// Closer than this it stops firing and runs (firing slows the soldier to a walk).
  float runBelow = 3.2f;
  /// A zombie this close makes it dash away.
  float dashBelow = 1.3f;
  /// A grenade is thrown at a crowd of at least this many zombies...
  int crowdForGrenade = 4;
  /// ...gathered within this radius of the nearest zombie, which stands this far away.
  float crowdRadius = 2.8f;
  float grenadeMin = 4.5f, grenadeMax = 8;
  /// Coins and grenades this close are fetched while no zombie is nearer than `safeDistance`.
  float pickupReach = 9;
  float safeDistance = 6;
  /// Where it falls back to when nothing presses it: the middle of the yard.
  engine::Vec2 home{0, -3};
  float aimTolerance = 10;
};

/// Plays the zombie stage in the player's place, through the input only, as a player with a pad and a thumb
/// on the screen's buttons would: taps a class card, draws the first gun, keeps its distance from the horde
/// and shoots the nearest zombie, throws grenades into crowds, picks up coins and grenades when the way is
/// clear, uses the black market (MarketHand) when no zombie is near, and falls back to the middle of the
/// yard between waves. It reads the scene freely, holds only handles, and changes nothing but the input.
class ZombieBot {
 public:
  explicit ZombieBot(ZombieBotSettings settings = {}) : settings_(settings) {}

  void play(engine::Scene& scene, engine::InputState& input);

 private:
  struct Threat {
    engine::Entity* nearest = nullptr;
    float nearestDistance = 1e9f;
    engine::Vec2 flee{};
    int crowdAtNearest = 0;
    bool grenadeClose = false;
  };

  Threat assess(engine::Scene& scene, engine::Vec2 at) const;
  bool aimAndFire(engine::Scene& scene, const game::PlayerMovement& player, const engine::Entity& target,
                  engine::InputState& input, bool pull) const;
  engine::Entity* pickupToFetch(engine::Scene& scene, engine::Vec2 at, float now);
  /// The direction it wants, bent away from walls close by.
  engine::Vec2 steer(const engine::PhysicsWorld& physics, engine::Vec2 at, engine::Vec2 wanted) const;
  void walk(engine::InputState& input, engine::Vec2 direction) const;

  ZombieBotSettings settings_;
  engine::LayerMask walls_{};
  int gunRequests_ = 0;
  float nextGrenade_ = 0;
  engine::EntityRef pickup_;
  float pickupUntil_ = 0;
  std::vector<engine::EntityRef> givenUp_;
  MarketHand market_;
};

}  // namespace content::bot
