#include "content/bot/stage_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/bot/bot_aim.h"
#include "content/scenes/stage_layout.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/blackmarket/bm_item_holder.h"
#include "game/blackmarket/market_pickups.h"
#include "game/enemies/enemy.h"
#include "game/hazards/breachable.h"
#include "game/hazards/sentry_gun.h"
#include "game/items/item_records.h"
#include "game/level/real_item.h"
#include "game/names.h"
#include "game/player/facing.h"
#include "game/player/player_movement.h"
#include "game/stage/game_manage.h"
#include "game/stage/stage_statics.h"

namespace content::bot {

namespace {

using engine::Vec2;

// A waypoint this close counts as reached.
constexpr float kWaypointReach = 0.9f;
// Half the width of the clear cross through a room, less a margin for the soldier's own size.
constexpr float kLaneHalf = 2;
// How far ahead the feelers look, and how far apart they run: the soldier is 0.84 across, and a gap he only
// just fits through (the firing range's) is one he sticks in.
constexpr float kLookAhead = 1.6f;
constexpr float kFeelerSpread = 0.55f;
constexpr float kTurnStep = 20;
constexpr int kTurnSteps = 7;
// Progress is judged over this window; less than kMinProgress walked in it is a stall.
constexpr float kProgressWindow = 1;
constexpr float kMinProgress = 0.5f;
constexpr float kSidestepTime = 0.5f;
constexpr float kSidestepTurn = 110;
constexpr int kLongestSidestep = 4;  // in sidestep times
// The first gun is asked for this many frames apart until it is in hand, and not for ever.
constexpr int kGunRequestEvery = 10;
constexpr int kGunRequestLimit = 30;
// A closed door this far along the way is dealt with; a dash needs to start close to reach it.
constexpr float kDoorSight = 5;
// The finger that taps the clear screen's button; none of the bot's sticks uses a pointer.
constexpr int64_t kTapPointer = 71;
constexpr float kDashReach = 2.5f;
// Standing this close to where a helicopter lands, the soldier is under it when it arrives.
constexpr float kLandingSpotReach = 0.3f;

bool standing(const engine::Entity& soldier) {
  const auto* enemy = soldier.get<game::Enemy>();
  return enemy && enemy->Health > 0 && soldier.activeInHierarchy() && !soldier.isBeingDestroyed();
}

std::vector<engine::Entity*> soldiersStanding(engine::Scene& scene) {
  std::vector<engine::Entity*> soldiers;
  for (const engine::EntityRef& ref : scene.findAllWithTag(game::names::kEnemyTag))
    if (engine::Entity* soldier = ref.get(); soldier && standing(*soldier)) soldiers.push_back(soldier);
  return soldiers;
}

// The enemies' turrets standing, by their bases: fought when in sight, never hunted, as they count for
// nothing towards the clear.
std::vector<engine::Entity*> hostileTurrets(engine::Scene& scene) {
  std::vector<engine::Entity*> bases;
  for (game::SentryGun* gun : scene.findAll<game::SentryGun>())
    if (engine::Entity* base = gun->transform().parent().get();
        base && gun->fightsPlayer() && !gun->destroyed() && !base->isBeingDestroyed())
      bases.push_back(base);
  return bases;
}

// A soldier may carry its colliders on child entities.
bool partOf(const engine::Entity& hit, const engine::Entity& soldier) {
  for (const engine::Entity* e = &hit; e; e = e->transform().parent().get())
    if (e == &soldier) return true;
  return false;
}

enum class PickupKind : uint8_t { None, Coins, Health };

// Read from the record, as the pickup itself judges it: anything but a collectable is never taken.
PickupKind kindOf(const game::RealItem& pickup) {
  const game::AbilityItem* record = game::asAbilityItem(pickup.item);
  if (!record || record->abilityType != game::AbilityType::collectable) return PickupKind::None;
  if (record->bonusHealth >= 1) return PickupKind::Health;
  return record->givecoins > 0 ? PickupKind::Coins : PickupKind::None;
}

// Where the rounds leave from: the muzzle of the gun in hand, else the soldier itself.
Vec2 firingPoint(const game::PlayerMovement& player) {
  if (const engine::Entity* muzzle = player.Bullet_point.get()) return muzzle->transform().position();
  return player.transform().position();
}

// On a defusal stage a turret or a laser guarding the way back is what the coins are worth; the bot throws
// no grenades and meets no crowd to mine. It buys whichever it can pay for first.
MarketHand::Plan defusalPlan() { return {{"PlayerTurret", "DamageLaser"}, false}; }

}  // namespace

StageBot::StageBot(StageBotSettings settings) : settings_(settings), market_(defusalPlan()) {}

void StageBot::play(engine::Scene& scene, engine::InputState& input) {
  followStage(scene);
  input.moveAxis = {};
  input.moveAxisActive = false;
  input.aimAxis = {};
  input.aimAxisActive = false;
  // The mouse would take the aim over from the stick.
  input.aimPointerActive = false;
  input.setHeld(engine::Action::Fire, false);

  const auto* manage = scene.findFirst<game::GameManage>();
  // Only the real count clears a stage, not the total shown before it.
  if (const auto* shared = scene.findSystem<game::StageStatics>(); manage && shared)
    cleared_ = cleared_ || (manage->counted() && manage->totalEnemies() > 0 &&
                            shared->diedenemies >= manage->totalEnemies());
  if (cleared_ || tapFrames_ > 0) {
    goToNextStage(scene, input);
    if (activity_ == BotActivity::NextStage) return;
  }
  game::PlayerMovement* player = scene.findFirst<game::PlayerMovement>();
  if (!player || player->died) {
    activity_ = BotActivity::NoPlayer;
    return;
  }
  // Behind the advert before a stage the game's time is held and a key press is lost: the gun is asked for
  // once play runs.
  if (!scene.clock().held()) drawFirstGun(*player, input);
  std::vector<engine::Entity*> soldiers = soldiersStanding(scene);
  if (cleared_ || soldiers.empty()) {
    activity_ = BotActivity::Idle;
    return;
  }

  const engine::PhysicsWorld& physics = scene.system<engine::PhysicsWorld>();
  if (obstacles_.empty()) obstacles_ = physics.maskOf({"Wall", "Target", "Enemy"});
  const float now = scene.clock().gameTime();
  const Vec2 at = player->transform().position();

  // A soldier in sight comes first; a turret is shot down only when none is, and never with the knife,
  // which does not scratch it.
  std::optional<Sight> sight = soldierInSight(scene, *player, soldiers);
  if (!sight && player->Bullet_point) sight = soldierInSight(scene, *player, hostileTurrets(scene));
  const engine::Entity* inSight = sight ? sight->soldier.get() : nullptr;
  const bool firing = inSight && aimAndFire(scene, *player, *inSight, sight->position, input);

  // The market's taps go on whatever happens; a new round of them starts only with nobody in sight.
  if (settings_.usesMarket) market_.play(scene, input, !sight);
  // A fight on the way holds the clock of the errand it interrupts.
  if (sight && errand_) errandUntil_ += scene.clock().dt();

  const RoomMap rooms = roomMapOf(scene);
  engine::Entity* pickup = nullptr;
  if (!sight) {
    // The market's errands come before coins, but not before a medkit when badly hurt.
    const bool badlyHurt =
        static_cast<float>(player->Health) <= settings_.healBelow * static_cast<float>(player->maxhealth);
    if (!badlyHurt && settings_.usesMarket) pickup = marketErrand(scene, *player, rooms, now);
    if (!pickup) pickup = pickupToFetch(scene, *player, rooms, now);
  }
  Vec2 goal;
  engine::EntityRef goalEntity;
  if (pickup) {
    activity_ = BotActivity::Collecting;
    // On the spot where a helicopter is coming down, it stands and waits rather than walking in circles.
    const auto* holder = pickup->get<game::BmItemHolder>();
    if (holder && !holder->hascome() &&
        engine::distance(at, pickup->transform().position()) < kLandingSpotReach) {
      progressCheckTime_ = now + kProgressWindow;
      progressCheckPosition_ = at;
      return;
    }
    goal = nextWaypoint(rooms, at, *pickup);
    goalEntity = pickup->ref();
  } else {
    activity_ = sight ? BotActivity::Fighting : BotActivity::Hunting;
    // Beyond the guards' notice, a soldier in sight is fought from where the bot stands, not walked up to:
    // he never answers. Only when no clear shot comes there for a while does it walk on.
    const bool unnoticed = sight && sight->distance > settings_.unnoticedBeyond;
    if (!unnoticed || firing) holdingSince_ = now;
    const bool holding = unnoticed && now - holdingSince_ < settings_.holdPatience;
    if (firing || holding || (sight && sight->distance <= settings_.standOff)) {
      // A clear shot: stand and take it (walking while firing is slow anyway). Close up without one, step
      // back rather than push into him: pressed against him, the muzzle ends up inside him. Either way the
      // stall watch starts afresh when walking resumes.
      progressCheckTime_ = now + kProgressWindow;
      progressCheckPosition_ = at;
      if (!firing && sight->distance < settings_.standOff * 0.6f) walk(input, at - sight->position);
      return;
    }
    engine::Entity* target = sight ? sight->soldier.get() : nearestByRooms(soldiers, rooms, at);
    goal = nextWaypoint(rooms, at, *target);
    goalEntity = target->ref();
  }
  if (!sight) breachDoorAhead(scene, *player, goal, input);
  Vec2 direction = steer(physics, at, goal, goalEntity);
  walk(input, unstick(at, direction, now));
}

void StageBot::followStage(engine::Scene& scene) {
  const auto* manage = scene.findFirst<game::GameManage>();
  engine::EntityRef running = manage ? manage->self() : engine::EntityRef{};
  if (running == stage_) return;
  *this = StageBot(settings_);
  stage_ = running;
}

void StageBot::goToNextStage(engine::Scene& scene, engine::InputState& input) {
  // The advert between stages: closed as a player would, as soon as it may close.
  if (scene.clock().isHeldBy(engine::Clock::Hold::Advert)) {
    activity_ = BotActivity::NextStage;
    input.press(engine::Action::Cancel);
    return;
  }
  if (tapFrames_ == 1) {
    input.pointerEvents.push_back({kTapPointer, engine::PointerEvent::Phase::Up, tapAt_});
    tapFrames_ = 2;
    activity_ = BotActivity::NextStage;
    return;
  }
  if (tapFrames_ == 2) {
    // Tapped: the next stage is loading.
    activity_ = BotActivity::NextStage;
    return;
  }
  activity_ = BotActivity::Idle;
  const auto* manage = scene.findFirst<game::GameManage>();
  const engine::Entity* screen = manage ? manage->StageClearCanvas.get() : nullptr;
  if (!screen || !screen->activeInHierarchy()) return;
  engine::EntityRef next = scene.findByName(kNextStageButton);
  const auto* button = next ? next->getInChildren<engine::Button>() : nullptr;
  if (!button || !button->isInteractable()) return;
  tapAt_ = engine::uiBoxOnScreen(*next.get(), input.screenSize).centre();
  input.pointerEvents.push_back({kTapPointer, engine::PointerEvent::Phase::Down, tapAt_});
  tapFrames_ = 1;
  activity_ = BotActivity::NextStage;
}

void StageBot::breachDoorAhead(engine::Scene& scene, const game::PlayerMovement& player, Vec2 goal,
                               engine::InputState& input) const {
  const Vec2 at = player.transform().position();
  Vec2 towards = goal - at;
  float distance = towards.length();
  if (distance < 1e-3f) return;
  auto hit = scene.system<engine::PhysicsWorld>().raycast(at, towards, std::min(distance, kDoorSight),
                                                          obstacles_, false);
  const engine::Entity* struck = hit ? hit->entity.get() : nullptr;
  const auto* door = struck ? struck->getInParent<game::Breachable>() : nullptr;
  if (!door || door->broken()) return;
  // A closed door breaks at one round; with only the knife out, a dash into it does the same.
  if (player.Bullet_point)
    aimAndFire(scene, player, door->entity(), hit->point, input);
  else if (hit->distance < kDashReach)
    input.press(engine::Action::Dash);
}

void StageBot::drawFirstGun(const game::PlayerMovement& player, engine::InputState& input) {
  if (player.Bullet_point || gunRequests_ >= kGunRequestLimit * kGunRequestEvery) return;
  // The knife is out at the start; the number key of the first gun draws it. Pressed now and then, as a
  // press during a weapon switch is lost.
  if (gunRequests_++ % kGunRequestEvery == 0) input.press(engine::Action::SelectFirst);
}

bool StageBot::aimAndFire(engine::Scene& scene, const game::PlayerMovement& player,
                          const engine::Entity& mark, Vec2 point, engine::InputState& input) const {
  Vec2 towards = point - player.transform().position();
  if (towards.lengthSquared() < 1e-6f) return false;
  Vec2 direction = towards.normalized();
  bool facing =
      angleBetween(player.transform().rotation(), game::facingAngle(direction)) <= settings_.aimTolerance;
  float reach = player.Bullet_point ? settings_.fireRange : settings_.knifeRange;
  bool clearShot = false;
  if (facing && towards.length() <= reach) {
    // The rounds leave the muzzle along the facing: that line, not the one from the soldier's middle,
    // has to reach the mark first.
    const engine::PhysicsWorld& physics = scene.system<engine::PhysicsWorld>();
    const Vec2 muzzle = firingPoint(player);
    auto hit = physics.raycast(muzzle, player.transform().up(), reach * 2, player.RaycastLayer, false);
    const engine::Entity* struck = hit ? hit->entity.get() : nullptr;
    clearShot = struck && partOf(*struck, mark);
    // A ray that starts inside the mark does not see it, but a round that starts there hits it.
    for (const engine::OverlapHit& inside : physics.overlapPoint(muzzle, player.RaycastLayer, false))
      if (const engine::Entity* e = inside.entity.get(); e && partOf(*e, mark)) clearShot = true;
  }
  input.aimAxisActive = true;
  input.aimAxis = direction * (clearShot ? kFiringPull : kTurningPull);
  return clearShot;
}

std::optional<StageBot::Sight> StageBot::soldierInSight(engine::Scene& scene,
                                                        const game::PlayerMovement& player,
                                                        const std::vector<engine::Entity*>& soldiers) const {
  const engine::PhysicsWorld& physics = scene.system<engine::PhysicsWorld>();
  const Vec2 at = player.transform().position();
  std::optional<Sight> best;
  for (engine::Entity* soldier : soldiers) {
    Vec2 position = soldier->transform().position();
    float distance = engine::distance(at, position);
    if (distance > settings_.fireRange || (best && distance >= best->distance)) continue;
    // What the aim ray stops at hides a soldier; coins, bullets and trigger zones do not.
    auto hit = physics.raycast(at, position - at, distance + 1, player.RaycastLayer, false);
    const engine::Entity* struck = hit ? hit->entity.get() : nullptr;
    if (!struck || !partOf(*struck, *soldier)) continue;
    best = Sight{soldier->ref(), position, distance};
  }
  return best;
}

engine::Entity* StageBot::nearestByRooms(const std::vector<engine::Entity*>& soldiers, const RoomMap& rooms,
                                         Vec2 from) const {
  engine::Entity* best = nullptr;
  size_t bestRooms = std::numeric_limits<size_t>::max();
  float bestDistance = std::numeric_limits<float>::max();
  for (engine::Entity* soldier : soldiers) {
    Vec2 position = soldier->transform().position();
    auto route = roomRoute(rooms, cellOf(from), cellOf(position));
    // One the rooms do not lead to (off the grid, or its room not grown yet) is the last choice.
    size_t count = route ? route->size() : std::numeric_limits<size_t>::max() - 1;
    float distance = engine::distance(from, position);
    if (count < bestRooms || (count == bestRooms && distance < bestDistance)) {
      best = soldier;
      bestRooms = count;
      bestDistance = distance;
    }
  }
  return best;
}

engine::Entity* StageBot::pickupToFetch(engine::Scene& scene, const game::PlayerMovement& player,
                                        const RoomMap& rooms, float now) {
  const bool hurt = player.Health < player.maxhealth;
  if (engine::Entity* current = pickup_.get(); current && current->activeInHierarchy()) {
    // Healed up on the way (by another medkit), a medkit would only lie there under the soldier's feet.
    const auto* item = current->get<game::RealItem>();
    bool stillWanted = hurt || !item || kindOf(*item) != PickupKind::Health;
    if (stillWanted && now < pickupUntil_) return current;
    if (stillWanted) givenUp_.push_back(pickup_);
  }
  pickup_ = {};
  std::erase_if(givenUp_, [](const engine::EntityRef& ref) { return !ref; });

  const engine::PhysicsWorld& physics = scene.system<engine::PhysicsWorld>();
  const Vec2 at = player.transform().position();
  const RoomCell here = cellOf(at);
  const bool badlyHurt =
      static_cast<float>(player.Health) <= settings_.healBelow * static_cast<float>(player.maxhealth);
  engine::Entity* nearby = nullptr;
  float nearbyDistance = settings_.pickupReach;
  engine::Entity* medkit = nullptr;
  size_t medkitRooms = std::numeric_limits<size_t>::max();
  float medkitDistance = std::numeric_limits<float>::max();
  for (game::RealItem* item : scene.findAll<game::RealItem>()) {
    PickupKind kind = kindOf(*item);
    if (kind == PickupKind::None || (kind == PickupKind::Health && !hurt)) continue;
    engine::Entity& e = item->entity();
    if (std::find(givenUp_.begin(), givenUp_.end(), e.ref()) != givenUp_.end()) continue;
    Vec2 position = e.transform().position();
    float distance = engine::distance(at, position);
    if (kind == PickupKind::Health && badlyHurt) {
      // Worth a walk through the rooms: the nearest by doors, then by distance.
      auto route = roomRoute(rooms, here, cellOf(position));
      size_t count = route ? route->size() : std::numeric_limits<size_t>::max();
      if (route && (count < medkitRooms || (count == medkitRooms && distance < medkitDistance))) {
        medkit = &e;
        medkitRooms = count;
        medkitDistance = distance;
      }
    }
    if (distance > nearbyDistance || cellOf(position) != here) continue;
    if (physics.raycast(at, position - at, distance, obstacles_, false)) continue;
    nearby = &e;
    nearbyDistance = distance;
  }
  // The black market's coins pay for its orders: with nothing else close by, those anywhere in this room
  // are worth the walk.
  engine::Entity* marketCoin = nullptr;
  float marketCoinDistance = settings_.errandReach;
  for (game::BMCoin* coin : scene.findAll<game::BMCoin>()) {
    if (!settings_.usesMarket) break;
    engine::Entity& e = coin->entity();
    if (e.isBeingDestroyed() || std::find(givenUp_.begin(), givenUp_.end(), e.ref()) != givenUp_.end())
      continue;
    Vec2 position = e.transform().position();
    float distance = engine::distance(at, position);
    if (distance > marketCoinDistance || cellOf(position) != here) continue;
    if (physics.raycast(at, position - at, distance, obstacles_, false)) continue;
    marketCoin = &e;
    marketCoinDistance = distance;
  }
  engine::Entity* chosen = medkit ? medkit : nearby ? nearby : marketCoin;
  if (chosen) {
    pickup_ = chosen->ref();
    pickupUntil_ = now + (chosen == medkit       ? settings_.healPatience
                          : chosen == marketCoin ? settings_.errandPatience
                                                 : settings_.pickupPatience);
  }
  return chosen;
}

engine::Entity* StageBot::marketErrand(engine::Scene& scene, const game::PlayerMovement& player,
                                       const RoomMap& rooms, float now) {
  std::erase_if(errandsGivenUp_, [](const engine::EntityRef& ref) { return !ref; });
  engine::EntityRef wanted = market_.errandTarget(scene);
  // A helicopter still coming down is waited for where it will land.
  if (!wanted)
    for (const game::BmItemHolder* holder : scene.findAll<game::BmItemHolder>())
      if (holder->bmItemHolderType == game::BmItemHolderType::Carrier && !holder->hascome() &&
          !holder->entity().isBeingDestroyed())
        wanted = holder->self();
  engine::Entity* target = wanted.get();
  if (!target || std::find(errandsGivenUp_.begin(), errandsGivenUp_.end(), wanted) != errandsGivenUp_.end())
    return nullptr;
  if (errand_ == wanted) {
    // Landed, the helicopter is walked to afresh.
    const auto* holder = target->get<game::BmItemHolder>();
    if (holder && holder->hascome() && !errandLanded_) {
      errandLanded_ = true;
      errandUntil_ = now + settings_.errandPatience;
    }
    if (now < errandUntil_) return target;
    // Out of reach after all (behind cover the steering does not find round): left where it lies.
    errandsGivenUp_.push_back(wanted);
    errand_ = {};
    return nullptr;
  }
  // A new one is fetched only when it lies near the way: within reach, and in this room or the next.
  const Vec2 at = player.transform().position(), there = target->transform().position();
  if (engine::distance(at, there) > settings_.errandReach) return nullptr;
  if (cellOf(at) != cellOf(there)) {
    auto route = roomRoute(rooms, cellOf(at), cellOf(there));
    if (!route || route->size() > 2) return nullptr;
  }
  errand_ = wanted;
  errandUntil_ = now + settings_.errandPatience;
  const auto* holder = target->get<game::BmItemHolder>();
  errandLanded_ = holder && holder->hascome();
  return target;
}

Vec2 StageBot::nextWaypoint(const RoomMap& rooms, Vec2 from, const engine::Entity& target) {
  const Vec2 destination = target.transform().position();
  const RoomCell here = cellOf(from), there = cellOf(destination);
  if (here == there || !rooms.count(here)) return destination;

  auto placeOnRoute = std::find(route_.begin(), route_.end(), here);
  bool fits = routeTarget_ == target.ref() && routeTargetCell_ == there && placeOnRoute != route_.end();
  if (!fits) {
    routeTarget_ = target.ref();
    routeTargetCell_ = there;
    auto route = roomRoute(rooms, here, there);
    route_ = route ? *route : std::vector<RoomCell>{};
    waypoints_ = laneWaypoints(route_);
    nextWaypoint_ = 0;
    if (waypoints_.empty()) return destination;
    // Off the cross through this room, the way to the door may cut a corner with cover in it: go by the
    // centre first.
    Vec2 centre = centreOf(here), out = (waypoints_.front() - centre).normalized(), off = from - centre;
    if (std::abs(off.x * out.y - off.y * out.x) > kLaneHalf) waypoints_.insert(waypoints_.begin(), centre);
    placeOnRoute = route_.begin();
  }
  // Standing in a later room of the route means its door is behind: do not walk back to it.
  size_t roomsIn = static_cast<size_t>(placeOnRoute - route_.begin());
  size_t detour = waypoints_.size() - laneWaypoints(route_).size();
  if (roomsIn > 0) nextWaypoint_ = std::max(nextWaypoint_, detour + 2 * roomsIn - 1);
  while (nextWaypoint_ < waypoints_.size() &&
         engine::distance(from, waypoints_[nextWaypoint_]) < kWaypointReach)
    ++nextWaypoint_;
  return nextWaypoint_ < waypoints_.size() ? waypoints_[nextWaypoint_] : destination;
}

bool StageBot::clearAhead(const engine::PhysicsWorld& physics, Vec2 from, Vec2 direction, float length,
                          const engine::EntityRef& goalEntity) const {
  Vec2 across{-direction.y, direction.x};
  for (float offset : {0.0f, -kFeelerSpread, kFeelerSpread}) {
    auto hit = physics.raycast(from + across * offset, direction, length, obstacles_, false);
    if (!hit) continue;
    // Walking into what it walks to is the point; a closed door on the way is shot or dashed open.
    const engine::Entity* struck = hit->entity.get();
    const auto* door = struck ? struck->getInParent<game::Breachable>() : nullptr;
    if (!(goalEntity && hit->entity == goalEntity) && !(door && !door->broken())) return false;
  }
  return true;
}

Vec2 StageBot::steer(const engine::PhysicsWorld& physics, Vec2 from, Vec2 goal,
                     const engine::EntityRef& goalEntity) {
  Vec2 towards = goal - from;
  float distance = towards.length();
  if (distance < 1e-3f) return {};
  Vec2 direction = towards / distance;
  float look = std::min(distance, kLookAhead);
  if (clearAhead(physics, from, direction, look, goalEntity)) return direction;
  // Turn aside, all the way round on the side that worked last before trying the other, so that the
  // soldier follows one edge of an obstacle round instead of dithering in front of it.
  for (float side : {turnSide_, -turnSide_})
    for (int step = 1; step <= kTurnSteps; ++step) {
      Vec2 turned = engine::rotated(direction, side * kTurnStep * static_cast<float>(step));
      if (clearAhead(physics, from, turned, look, goalEntity)) {
        turnSide_ = side;
        return turned;
      }
    }
  return direction;
}

Vec2 StageBot::unstick(Vec2 from, Vec2 direction, float now) {
  if (now < sidestepUntil_) return sidestep_;
  if (now >= progressCheckTime_) {
    bool stalled = progressCheckTime_ > 0 && engine::distance(from, progressCheckPosition_) < kMinProgress;
    progressCheckTime_ = now + kProgressWindow;
    progressCheckPosition_ = from;
    if (!stalled) stalls_ = 0;
    if (stalled && direction.lengthSquared() > 0) {
      stalls_ = std::min(stalls_ + 1, kLongestSidestep);
      // Back off at an angle, each time to the other side and a little longer, and try the other edge of
      // the obstacle next.
      turnSide_ = -turnSide_;
      sidestep_ = engine::rotated(direction, turnSide_ * kSidestepTurn);
      sidestepUntil_ = now + kSidestepTime * static_cast<float>(stalls_);
      return sidestep_;
    }
  }
  return direction;
}

void StageBot::walk(engine::InputState& input, Vec2 direction) const {
  if (direction.lengthSquared() < 1e-6f) return;
  input.moveAxis = direction.normalized();
  input.moveAxisActive = true;
}

}  // namespace content::bot
