#include "game/combat/hit_rules.h"

#include "engine/core/entity.h"

namespace game {

namespace {

constexpr unsigned bit(TargetKind kind) { return 1u << static_cast<unsigned>(kind); }

constexpr unsigned kFlesh = bit(TargetKind::Soldier) | bit(TargetKind::Zombie);

struct Rule {
  Side side;
  HitSource source;
  unsigned kinds;  // the kinds it may hurt
};

// Who may hurt whom. A pairing that is not listed hurts nothing: it only stops (a soldier's bullet on a
// door) or passes.
constexpr Rule kRules[] = {
    // The player's fire hurts everything but himself; only his bullets count on dummies and turrets.
    {Side::Player, HitSource::Bullet, kFlesh | bit(TargetKind::Breakable) | bit(TargetKind::Prop)},
    {Side::Player, HitSource::Knife, kFlesh},
    {Side::Player, HitSource::Beam, kFlesh | bit(TargetKind::Breakable)},
    // Soldiers aim at the player; stray fire hurts their own side too, and nothing else.
    {Side::Enemy, HitSource::Bullet, bit(TargetKind::Player) | kFlesh},
    // Fire and gas burn whoever stands in them, and set off tanks and doors.
    {Side::Hazard, HitSource::Particle, bit(TargetKind::Player) | kFlesh | bit(TargetKind::Breakable)},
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
