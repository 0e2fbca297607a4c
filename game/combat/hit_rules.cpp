#include "game/combat/hit_rules.h"

#include "engine/core/entity.h"

namespace game {

namespace {

constexpr unsigned bit(TargetKind kind) { return 1u << static_cast<unsigned>(kind); }

constexpr unsigned kFlesh = bit(TargetKind::Soldier) | bit(TargetKind::Zombie);
constexpr unsigned kBreakers = bit(TargetKind::Breakable) | bit(TargetKind::Explosive);

struct Rule {
  Side side;
  HitSource source;
  unsigned kinds;  // the kinds it may hurt
};

// Who may hurt whom. A pairing that is not listed hurts nothing: it only stops (a soldier's bullet on a
// door) or passes.
constexpr Rule kRules[] = {
    // The player's fire hurts everything but himself; only his bullets count on dummies and turrets.
    {Side::Player, HitSource::Bullet, kFlesh | kBreakers | bit(TargetKind::Turret) | bit(TargetKind::Dummy)},
    {Side::Player, HitSource::Knife, kFlesh},
    {Side::Player, HitSource::Beam, kFlesh | kBreakers},
    // A mine waits for the enemy and blasts only the enemy.
    {Side::Player, HitSource::Mine, kFlesh},
    // Soldiers aim at the player; stray fire hurts their own side too, and nothing else.
    {Side::Enemy, HitSource::Bullet, bit(TargetKind::Player) | kFlesh},
    {Side::Enemy, HitSource::Bite, bit(TargetKind::Player)},
    // Fire and gas burn whoever stands in them, and set off tanks and doors.
    {Side::Hazard, HitSource::Particle, bit(TargetKind::Player) | kFlesh | kBreakers},
    // A grenade hurts both sides, breaks doors and turrets, and sets off no tank.
    {Side::Hazard, HitSource::Grenade,
     bit(TargetKind::Player) | kFlesh | bit(TargetKind::Breakable) | bit(TargetKind::Turret)},
    // A tank going up hurts both sides and nothing else: one tank never sets off the next.
    {Side::Hazard, HitSource::Explosion, bit(TargetKind::Player) | kFlesh},
};

}  // namespace

bool mayHurt(Side side, HitSource source, TargetKind kind) {
  for (const Rule& rule : kRules)
    if (rule.side == side && rule.source == source) return (rule.kinds & bit(kind)) != 0;
  return false;
}

bool bleeds(TargetKind kind) {
  return kind == TargetKind::Player || kind == TargetKind::Soldier || kind == TargetKind::Zombie;
}

Hittable* partHitBy(engine::Entity& target, Side side, HitSource source) {
  return target.getInChildrenIf<Hittable>(
      [side, source](const Hittable& part) { return mayHurt(side, source, part.targetKind()); });
}

Hittable* strike(engine::Entity& target, const Hit& hit) {
  Hittable* part = partHitBy(target, hit.side, hit.source);
  if (part) part->takeHit(hit);
  return part;
}

}  // namespace game
