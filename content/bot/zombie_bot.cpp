/*
 * Each call of play turns the present state of the scene into a fresh set of inputs. It clears the
 * axes, sums up zombies and live grenades in a Threat, lets the market hand act, aims, and then
 * walks towards at most one goal. The goals are tried by urgency and the first that applies ends
 * the call: fleeing, standing to shoot, a market errand, a pickup, the way home. The wall mask,
 * gun request count, grenade time and chosen pickup last between calls.
 */
#include "content/bot/zombie_bot.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "content/bot/bot_aim.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/button.h"
#include "game/blackmarket/market_pickups.h"
#include "game/enemies/zombie.h"
#include "game/hazards/grenade.h"
#include "game/items/item_records.h"
#include "game/level/real_item.h"
#include "game/player/facing.h"
#include "game/player/player_movement.h"

namespace content::bot {

namespace {

using engine::Vec2;

// Both count calls of play, not seconds: with 10 and 30 the key is pressed on counts 0, 10, 20 and
// so on up to 290, thirty presses in all.
constexpr int kGunRequestEvery = 10;
constexpr int kGunRequestLimit = 30;
// Zombies further than this do not push it about.
constexpr float kFleeRange = 7;
constexpr float kWallFeeler = 1.6f;
constexpr float kGrenadePause = 2.5f;
constexpr float kPickupPatience = 3;
// A live grenade nearer than this is run from (its blast reaches 3).
constexpr float kGrenadeFear = 4.5f;

bool alive(const game::Zombie& zombie) {
  const engine::Entity& e = zombie.entity();
  return !zombie.dead() && e.activeInHierarchy() && !e.isBeingDestroyed();
}

// A grenade is wanted only if it is the Equippable kind, since assess runs from the Throwable
// kind. Items must give coins: a medkit, with givecoins 0, is left where it lies.
bool worthPicking(engine::Entity& e) {
  if (e.get<game::BMCoin>()) return true;
  if (const auto* grenade = e.get<game::Grenade>())
    return grenade->grenadeType == game::GrenadeType::Equippable;
  const auto* item = e.get<game::RealItem>();
  const game::AbilityItem* record = item ? game::asAbilityItem(item->item) : nullptr;
  return record && record->abilityType == game::AbilityType::collectable && record->givecoins > 0;
}

}  // namespace

void ZombieBot::play(engine::Scene& scene, engine::InputState& input) {
  // Reset ahead of the early returns, so a call that chooses no movement or target leaves the axes
  // off instead of at the last call's values.
  input.moveAxis = {};
  input.moveAxisActive = false;
  input.aimAxis = {};
  input.aimAxisActive = false;
  input.aimPointerActive = false;
  input.setHeld(engine::Action::Fire, false);

  // The class panel waits for a tap once the stage has paused itself. The tap is input like every other,
  // so that a recording of the bot's run replays without it.
  if (scene.clock().timeScale() == 0 && !market_.taps().busy())
    if (engine::Entity* card = scene.findByName(settings_.classCard).get(); card && card->activeInHierarchy())
      market_.taps().queue(card->ref());

  game::PlayerMovement* player = scene.findFirst<game::PlayerMovement>();
  if (!player || player->died) return;
  if (!player->Bullet_point && gunRequests_ < kGunRequestLimit * kGunRequestEvery &&
      gunRequests_++ % kGunRequestEvery == 0)
    input.press(engine::Action::SelectFirst);

  const engine::PhysicsWorld& physics = scene.system<engine::PhysicsWorld>();
  if (walls_.empty()) walls_ = physics.maskOf({"Wall", "Target"});
  const float now = scene.clock().gameTime();
  const Vec2 at = player->transform().position();
  const Threat threat = assess(scene, at);
  const bool safe = !threat.nearest || threat.nearestDistance > settings_.safeDistance;
  market_.play(scene, input, safe);

  if (threat.nearest) {
    // With the default settings a zombie at 5 is shot at from a standstill, one at 2.9 is run
    // from, and one at 14 is only aimed at while the errands go on.
    const bool close = threat.nearestDistance < settings_.runBelow;
    const bool inRange = threat.nearestDistance <= settings_.fireRange;
    // Turned to the nearest always; the trigger only while there is room to stand and shoot.
    const bool firing = aimAndFire(scene, *player, *threat.nearest, input, inRange && !close);
    // The facing tested is the one reached by now, so the throw waits until the turn asked for by
    // aimAndFire has been made.
    if (player->GrenadeAmount > 0 && now >= nextGrenade_ &&
        threat.crowdAtNearest >= settings_.crowdForGrenade &&
        threat.nearestDistance >= settings_.grenadeMin && threat.nearestDistance <= settings_.grenadeMax &&
        angleBetween(player->transform().rotation(),
                     game::facingAngle(threat.nearest->transform().position() - at)) <=
            settings_.aimTolerance) {
      input.press(engine::Action::Grenade);
      nextGrenade_ = now + kGrenadePause;
    }
    if (close || threat.grenadeClose) {
      if (threat.nearestDistance < settings_.dashBelow) input.press(engine::Action::Dash);
      walk(input, steer(physics, at, threat.flee));
      return;
    }
    // When the line is blocked the soldier moves on: with a zombie at 5 behind a wall it is not
    // safe for errands either, so it heads home.
    if (firing) return;  // standing to shoot
  }
  // Matters only when no zombie lives, since the branch above has returned otherwise.
  if (threat.grenadeClose) {
    walk(input, steer(physics, at, threat.flee));
    return;
  }
  if (safe)
    if (std::optional<Vec2> errand = market_.errand(scene)) {
      walk(input, steer(physics, at, *errand - at));
      return;
    }
  if (safe)
    if (engine::Entity* pickup = pickupToFetch(scene, at, now)) {
      walk(input, steer(physics, at, pickup->transform().position() - at));
      return;
    }
  const Vec2 home = settings_.home - at;
  if (home.length() > 1.5f) walk(input, steer(physics, at, home));
}

ZombieBot::Threat ZombieBot::assess(engine::Scene& scene, Vec2 at) const {
  Threat threat;
  // A live grenade lying close is the first thing to get away from.
  for (const game::Grenade* grenade : scene.findAll<game::Grenade>()) {
    if (grenade->grenadeType != game::GrenadeType::Throwable) continue;
    const Vec2 position = grenade->transform().position();
    const float distance = engine::distance(at, position);
    // The difference is as long as the distance, so the push comes to 4 / distance, four times a
    // zombie's: at 2 away a grenade weighs 2 and a zombie 0.5. The lower bound avoids dividing by
    // zero.
    if (distance < kGrenadeFear && distance > 1e-3f)
      threat.flee += (at - position) * (4 / (distance * distance));
    if (distance < kGrenadeFear) threat.grenadeClose = true;
  }
  // Kept for a second pass, because the nearest zombie is known only after the loop. It is in the
  // list too, so a crowd of 4 means it and three others.
  std::vector<const game::Zombie*> crowd;
  for (const game::Zombie* zombie : scene.findAll<game::Zombie>()) {
    if (!alive(*zombie)) continue;
    crowd.push_back(zombie);
    const Vec2 position = zombie->transform().position();
    const float distance = engine::distance(at, position);
    if (distance < threat.nearestDistance) {
      threat.nearestDistance = distance;
      threat.nearest = &zombie->entity();
    }
    if (distance < kFleeRange && distance > 1e-3f) threat.flee += (at - position) / (distance * distance);
  }
  if (threat.nearest) {
    const Vec2 centre = threat.nearest->transform().position();
    for (const game::Zombie* zombie : crowd)
      if (engine::distance(zombie->transform().position(), centre) <= settings_.crowdRadius)
        ++threat.crowdAtNearest;
  }
  // Away from the crowd, and a little back towards the middle so it is not pinned in a corner.
  threat.flee = threat.flee.normalized() + (settings_.home - at).normalized() * 0.35f;
  return threat;
}

// Turns to the target and tells whether a shot goes with it, which play takes as the sign to stand
// still.
bool ZombieBot::aimAndFire(engine::Scene& scene, const game::PlayerMovement& player,
                           const engine::Entity& target, engine::InputState& input, bool pull) const {
  const Vec2 from = player.transform().position();
  const Vec2 towards = target.transform().position() - from;
  if (towards.lengthSquared() < 1e-6f) return false;
  const Vec2 direction = towards.normalized();
  bool clearShot = false;
  if (pull && player.Bullet_point &&
      angleBetween(player.transform().rotation(), game::facingAngle(direction)) <= settings_.aimTolerance) {
    const engine::Entity* muzzle = player.Bullet_point.get();
    const Vec2 start = muzzle ? muzzle->transform().position() : from;
    // The ray follows the soldier's present facing, not the line to the target, so it tests what a
    // shot fired now would meet; with fireRange 13 it reaches 26.
    auto hit = scene.system<engine::PhysicsWorld>().raycast(
        start, player.transform().up(), settings_.fireRange * 2, player.RaycastLayer, false);
    // Any zombie along the line will do; a wall or a tank in the way will not.
    const engine::Entity* struck = hit ? hit->entity.get() : nullptr;
    clearShot = struck && struck->get<game::Zombie>();
  }
  input.aimAxisActive = true;
  input.aimAxis = direction * (clearShot ? kFiringPull : kTurningPull);
  return clearShot;
}

// Stays with one pickup until it is gone or its time is up, so that the soldier does not waver
// between two. One not reached in time goes on givenUp_ and is not chosen again.
engine::Entity* ZombieBot::pickupToFetch(engine::Scene& scene, Vec2 at, float now) {
  if (engine::Entity* current = pickup_.get(); current && current->activeInHierarchy()) {
    if (now < pickupUntil_) return current;
    givenUp_.push_back(pickup_);
  }
  pickup_ = {};
  // Drops refs whose entity no longer exists, or the list would grow all through the run.
  std::erase_if(givenUp_, [](const engine::EntityRef& ref) { return !ref; });
  const engine::PhysicsWorld& physics = scene.system<engine::PhysicsWorld>();
  engine::Entity* best = nullptr;
  float bestDistance = settings_.pickupReach;
  auto consider = [&](engine::Entity& e) {
    if (!e.activeInHierarchy() || e.isBeingDestroyed() || !worthPicking(e)) return;
    if (std::find(givenUp_.begin(), givenUp_.end(), e.ref()) != givenUp_.end()) return;
    const Vec2 position = e.transform().position();
    const float distance = engine::distance(at, position);
    if (distance >= bestDistance) return;
    if (physics.raycast(at, position - at, distance, walls_, false)) return;
    best = &e;
    bestDistance = distance;
  };
  for (game::RealItem* item : scene.findAll<game::RealItem>()) consider(item->entity());
  for (game::Grenade* grenade : scene.findAll<game::Grenade>()) consider(grenade->entity());
  for (game::BMCoin* coin : scene.findAll<game::BMCoin>()) consider(coin->entity());
  if (best) {
    pickup_ = best->ref();
    pickupUntil_ = now + kPickupPatience;
  }
  return best;
}

Vec2 ZombieBot::steer(const engine::PhysicsWorld& physics, Vec2 at, Vec2 wanted) const {
  if (wanted.lengthSquared() < 1e-6f) return {};
  Vec2 direction = wanted.normalized();
  // Walls close by push the way aside, so the soldier slides along them instead of running into them.
  Vec2 push{};
  // Eight rays, 45 degrees apart. A wall pushes harder the closer it is: at 0.4 the push is 1 -
  // 0.4 / 1.6 = 0.75, at 1.6 it is nothing.
  for (int i = 0; i < 8; ++i) {
    const Vec2 feeler = engine::rotated({1, 0}, 45.0f * static_cast<float>(i));
    if (auto hit = physics.raycast(at, feeler, kWallFeeler, walls_, false))
      push -= feeler * (1 - hit->distance / kWallFeeler);
  }
  Vec2 bent = direction + push * 1.2f;
  return bent.lengthSquared() < 1e-6f ? direction : bent.normalized();
}

void ZombieBot::walk(engine::InputState& input, Vec2 direction) const {
  if (direction.lengthSquared() < 1e-6f) return;
  input.moveAxis = direction.normalized();
  input.moveAxisActive = true;
}

}  // namespace content::bot
