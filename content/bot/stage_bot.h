#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "content/bot/market_hand.h"
#include "content/bot/room_route.h"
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

/// What the bot did in its latest frame.
enum class BotActivity : uint8_t {
  /// No soldier of the player's to play (none in the scene, or it has fallen).
  NoPlayer,
  /// Walking the rooms towards the nearest soldier.
  Hunting,
  /// A soldier is in sight: aiming and firing (walking on while out of reach).
  Fighting,
  /// Nothing in sight; walking over coins lying close by, or to a medkit when hurt.
  Collecting,
  /// The stage is cleared (or has nobody left to fight): hands off the sticks.
  Idle,
  /// The stage-clear screen is up: taps its NEXT STAGE button, then waits for the next stage (closing the
  /// advert in between once it may close).
  NextStage,
};

struct StageBotSettings {
  /// A soldier in sight this close is fired at, from where the bot stands (a round flies 30 units).
  float fireRange = 14;
  /// With a soldier in sight, it walks no closer than this.
  float standOff = 2.5f;
  /// Guards notice the player this close (their detection circle, with a margin wide enough that a
  /// guard's centre of notice off his middle, and the bot's own turn before its first round, still leave
  /// it unnoticed): a fight begun from farther is one they do not answer, so a guard seen from there is
  /// fought from there.
  float unnoticedBeyond = 11;
  /// Seconds it stands there waiting for a clear shot before it walks on: short, as a guard who is seen
  /// but not yet hit is usually behind cover from here, and a step on often clears the shot while still
  /// out of his notice.
  float holdPatience = 0.5f;
  /// With only the knife, it has to walk this close before it stabs.
  float knifeRange = 4;
  /// Coins (and, when hurt, a medkit) this close and in the same room are worth the detour.
  float pickupReach = 6;
  /// Seconds spent on one pickup before it is given up (one stuck behind cover, or one that never goes).
  float pickupPatience = 3;
  /// At or below this share of full health, the bot walks to the nearest medkit it knows of, however
  /// many rooms away, before it hunts on.
  float healBelow = 0.8f;
  /// Seconds such a walk may take before that medkit is given up.
  float healPatience = 25;
  /// The trigger is pulled only once the soldier faces this close to the aim, in degrees, so the first
  /// rounds do not go into a wall while the body still turns.
  float aimTolerance = 8;
  /// The phone, a landed helicopter or its box this close, and at most a door away, lies near enough to
  /// the bot's way to fetch.
  float errandReach = 10;
  /// Seconds spent on one such errand before it is given up.
  float errandPatience = 12;
  /// Plays the black market at all (a run that wants the fight alone, a benchmark of it, turns it off).
  bool usesMarket = true;
};

/// Plays a defusal stage in the player's place through the input alone, as a player with a pad would:
/// draws the first gun, walks the rooms to the nearest soldier still standing, aims and fires once a ray
/// from the gun reaches the soldier first, shoots closed doors open, walks over coins nearby (and to a
/// medkit when hurt), lets go of everything once the stage is cleared, and taps NEXT STAGE on the clear
/// screen, so one run plays stage after stage. With nobody in sight it also plays the black market: it
/// takes the phone and the black-market coins lying near its way, orders a turret or a laser once its coins
/// pay for one, fetches the box of a helicopter landed nearby and places what came. It reads the scene freely
/// but changes nothing in it; it holds only handles, so a soldier, coin or room that goes simply drops out of
/// its plans, and a new stage controller means a new stage to plan afresh.
class StageBot {
 public:
  explicit StageBot(StageBotSettings settings = {});

  /// Fills in the input of the frame about to run. The sticks and the actions it uses are the bot's: what a
  /// device left in them is replaced.
  void play(engine::Scene& scene, engine::InputState& input);

  BotActivity activity() const { return activity_; }

 private:
  struct Sight {
    engine::EntityRef soldier;
    engine::Vec2 position{};
    float distance = 0;
  };

  /// Forgets the last stage's plans when a new stage controller runs the scene.
  void followStage(engine::Scene& scene);
  /// On a cleared stage: taps NEXT STAGE once its screen is up, and closes the advert that may follow.
  void goToNextStage(engine::Scene& scene, engine::InputState& input);
  void drawFirstGun(const game::PlayerMovement& player, engine::InputState& input);
  /// Turns the aim stick to `point` on `mark` (a soldier, a door) and pulls it once the line of fire
  /// reaches the mark first. True while it fires.
  bool aimAndFire(engine::Scene& scene, const game::PlayerMovement& player, const engine::Entity& mark,
                  engine::Vec2 point, engine::InputState& input) const;
  /// Opens a closed door that stands between the soldier and where it walks next.
  void breachDoorAhead(engine::Scene& scene, const game::PlayerMovement& player, engine::Vec2 goal,
                       engine::InputState& input) const;
  /// The nearest soldier in sight within firing range, if any.
  std::optional<Sight> soldierInSight(engine::Scene& scene, const game::PlayerMovement& player,
                                      const std::vector<engine::Entity*>& soldiers) const;
  /// The soldier to walk to: fewest rooms away, then nearest.
  engine::Entity* nearestByRooms(const std::vector<engine::Entity*>& soldiers, const RoomMap& rooms,
                                 engine::Vec2 from) const;
  /// A pickup worth walking to, if any: a medkit anywhere when badly hurt, else a coin (or a medkit when
  /// hurt) close by. Gives up on one chased for too long.
  engine::Entity* pickupToFetch(engine::Scene& scene, const game::PlayerMovement& player,
                                const RoomMap& rooms, float now);
  /// The phone, or a landed helicopter or box, when it lies near the bot's way (and was not given up).
  engine::Entity* marketErrand(engine::Scene& scene, const game::PlayerMovement& player, const RoomMap& rooms,
                               float now);
  /// Where to walk next towards the target through the rooms, re-planned when the route no longer fits.
  engine::Vec2 nextWaypoint(const RoomMap& rooms, engine::Vec2 from, const engine::Entity& target);
  /// The direction to walk towards `goal`, turned aside from what stands in the way.
  engine::Vec2 steer(const engine::PhysicsWorld& physics, engine::Vec2 from, engine::Vec2 goal,
                     const engine::EntityRef& goalEntity);
  bool clearAhead(const engine::PhysicsWorld& physics, engine::Vec2 from, engine::Vec2 direction,
                  float length, const engine::EntityRef& goalEntity) const;
  /// Watches progress while walking; when it stalls, sidesteps for a moment.
  engine::Vec2 unstick(engine::Vec2 from, engine::Vec2 direction, float now);
  void walk(engine::InputState& input, engine::Vec2 direction) const;

  StageBotSettings settings_;
  BotActivity activity_ = BotActivity::NoPlayer;
  engine::EntityRef stage_;
  bool cleared_ = false;
  // The tap on NEXT STAGE: down in one frame, up in the next.
  int tapFrames_ = 0;
  engine::Vec2 tapAt_{};
  int gunRequests_ = 0;
  engine::LayerMask obstacles_{};

  // The route being walked.
  engine::EntityRef routeTarget_;
  RoomCell routeTargetCell_{};
  std::vector<RoomCell> route_;
  std::vector<engine::Vec2> waypoints_;
  size_t nextWaypoint_ = 0;

  // Standing off, beyond the guards' notice.
  float holdingSince_ = 0;

  // Steering and unsticking.
  float turnSide_ = 1;
  float progressCheckTime_ = 0;
  engine::Vec2 progressCheckPosition_{};
  float sidestepUntil_ = 0;
  engine::Vec2 sidestep_{};
  int stalls_ = 0;

  // Pickups.
  engine::EntityRef pickup_;
  float pickupUntil_ = 0;
  std::vector<engine::EntityRef> givenUp_;

  // The black market.
  MarketHand market_;
  engine::EntityRef errand_;
  float errandUntil_ = 0;
  bool errandLanded_ = false;
  std::vector<engine::EntityRef> errandsGivenUp_;
};

}  // namespace content::bot
