/*
 * Checks the rules that decide whom a hit may hurt, and then the path a hit takes to its target.
 * The table test asks mayHurt and bleeds directly; the next one looks for the part to hit with
 * partHitBy and delivers hits with strike. The last test sends hits from real bullets, fire and
 * the knife at a Crate, whose log shows what arrived through takeHit.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/particle_system.h"
#include "game/combat/hit_rules.h"
#include "game/enemies/enemy_bullet.h"
#include "game/enemies/particle_damage.h"
#include "game/enemies/player_bullet.h"
#include "tests/game/enemies/bullet_range.h"
#include "tests/game/player/firing_stage.h"

using namespace game;
using namespace game::testing;

namespace {

// A kind of target that no bullet, particle or knife has heard of: it only implements the interface.
class Crate : public engine::Behaviour, public Hittable {
 public:
  TargetKind kind = TargetKind::Breakable;
  std::string log;  // every hit it took: "<amount>/<side>/<source> "

  TargetKind targetKind() const override { return kind; }
  // Only records and never falls, so one crate can take several hits. The numbers are enum values:
  // 25/0/0 is 25 points from the player's side by a bullet, 7/1/0 a bullet from the enemy side,
  // and 0/2/3 a hazard's particle.
  void takeHit(const Hit& hit) override {
    log += std::to_string(hit.amount) + "/" + std::to_string(static_cast<int>(hit.side)) + "/" +
           std::to_string(static_cast<int>(hit.source)) + " ";
  }
};

// The names stand in the order of TargetKind's values, and the loop casts 0 to 6 back to a kind,
// so a new kind needs a name here and a higher bound. An empty result means nobody may be hurt.
std::string kinds(Side side, HitSource source) {
  std::string out;
  const char* names[] = {"player", "soldier", "zombie", "breakable", "explosive", "turret", "dummy"};
  for (int k = 0; k < 7; ++k)
    if (mayHurt(side, source, static_cast<TargetKind>(k)))
      out.append(out.empty() ? "" : " ").append(names[k]);
  return out;
}

}  // namespace

TEST(HitRules, WhoMayHurtWhomIsOneTable) {
  struct Case {
    Side side;
    HitSource source;
    const char* hurts;
  };
  const Case cases[] = {
      {Side::Player, HitSource::Bullet, "soldier zombie breakable explosive turret dummy"},
      {Side::Player, HitSource::Knife, "soldier zombie"},
      {Side::Player, HitSource::Beam, "soldier zombie breakable explosive"},
      {Side::Player, HitSource::Mine, "soldier zombie"},
      {Side::Player, HitSource::Particle, ""},
      {Side::Player, HitSource::Grenade, ""},
      {Side::Enemy, HitSource::Bullet, "player soldier zombie"},
      {Side::Enemy, HitSource::Bite, "player"},
      {Side::Enemy, HitSource::Knife, ""},
      {Side::Enemy, HitSource::Beam, ""},
      {Side::Enemy, HitSource::Particle, ""},
      {Side::Hazard, HitSource::Bullet, ""},
      {Side::Hazard, HitSource::Bite, ""},
      {Side::Hazard, HitSource::Particle, "player soldier zombie breakable explosive"},
      {Side::Hazard, HitSource::Grenade, "player soldier zombie breakable turret"},
      {Side::Hazard, HitSource::Explosion, "player soldier zombie"},
  };
  // The whole list is compared, so a kind that is wrongly added fails a row just like one that is
  // missing.
  for (const Case& c : cases)
    EXPECT_EQ(kinds(c.side, c.source), c.hurts)
        << "side " << static_cast<int>(c.side) << " source " << static_cast<int>(c.source);
  EXPECT_TRUE(bleeds(TargetKind::Player) && bleeds(TargetKind::Soldier) && bleeds(TargetKind::Zombie));
  EXPECT_FALSE(bleeds(TargetKind::Breakable) || bleeds(TargetKind::Explosive) || bleeds(TargetKind::Turret) ||
               bleeds(TargetKind::Dummy));
}

TEST(HitRules, AHitLandsOnTheFirstPartItMayHurtOwnPartsBeforeChildren) {
  BulletRange s;
  engine::Entity& e = s.target({5, 5}, "Untagged", 0);
  // The order of attachment matters below: the dummy comes first, own second, and the third crate
  // sits on a child.
  Crate& dummy = e.add<Crate>();
  dummy.kind = TargetKind::Dummy;
  Crate& own = e.add<Crate>();
  engine::Entity& child = s.scene.create("lid", {5, 5}, 0, e.ref());
  Crate& onChild = child.add<Crate>();
  // A soldier's bullet may hurt neither a dummy nor a breakable; the player's knife neither.
  EXPECT_EQ(partHitBy(e, Side::Enemy, HitSource::Bullet), nullptr);
  EXPECT_EQ(partHitBy(e, Side::Player, HitSource::Knife), nullptr);
  EXPECT_EQ(strike(e, {3, Side::Player, HitSource::Beam, {}}), &own) << "the dummy is passed over";
  EXPECT_EQ(strike(e, {4, Side::Player, HitSource::Bullet, {}}), &dummy) << "attached first";
  EXPECT_EQ(own.log, "3/0/2 ");
  EXPECT_EQ(dummy.log, "4/0/0 ");
  EXPECT_EQ(onChild.log, "");
  // The kind is asked anew for each hit. With both own parts now dummies, which a beam may not
  // hurt, the search goes on to the child.
  own.kind = TargetKind::Dummy;
  onChild.kind = TargetKind::Breakable;
  EXPECT_EQ(strike(e, {5, Side::Player, HitSource::Beam, {}}), &onChild) << "then the children";
  child.setActive(false);
  EXPECT_EQ(partHitBy(e, Side::Player, HitSource::Beam), nullptr) << "an inactive child is not hit";
}

TEST(HitRules, ANewKindOfTargetIsHitByBulletsParticlesAndTheKnifeThroughTheInterfaceAlone) {
  {
    BulletRange s;
    engine::Entity& target = s.target({10, 0}, "Untagged", 0);
    Crate& crate = target.add<Crate>();
    crate.kind = TargetKind::Zombie;  // flesh: it bleeds
    // The target's box reaches from 9.5 to 10.5, so the bullet at 10.3 already overlaps it.
    s.bullet<PlayerBullet>({10.3f, 0}).get<PlayerBullet>()->Damage = 25;
    s.start();
    s.frames(2);
    EXPECT_EQ(crate.log, "25/0/0 ");
    EXPECT_EQ(s.effectNames(), "Blood");
  }
  {
    BulletRange s;
    engine::Entity& target = s.target({10, 0}, "Untagged", 0);
    Crate& crate = target.add<Crate>();
    // The kind alone makes this target the player: no PlayerMovement is attached, yet it gets
    // PlayerDamage.
    crate.kind = TargetKind::Player;
    EnemyBullet& bullet = *s.bullet<EnemyBullet>({10.3f, 0}).get<EnemyBullet>();
    bullet.PlayerDamage = 7;
    s.start();
    s.frames(2);
    EXPECT_EQ(crate.log, "7/1/0 ") << "the player's share of an enemy bullet";
  }
  {
    BulletRange s;
    engine::Entity& target = s.target({5, 5}, "Untagged", 0);
    Crate& crate = target.add<Crate>();
    engine::Entity& fire = s.extra("fire", {-5, -5});
    fire.add<ParticleDamage>();
    engine::EntityRef source = fire.ref();
    s.start();
    // The fire stands far from the target, so the hit is sent by hand.
    s.scene.sendParticleHit(*source.get(), target.ref());
    s.frames(1);
    EXPECT_EQ(crate.log, "0/2/3 ") << "a breakable goes at one hit, whatever it carries";
  }
  {
    FiringStage s;
    s.mover().Knifefirerate = 1;
    Crate& crate = s.target("crate", {0, 2}).add<Crate>();
    crate.kind = TargetKind::Soldier;
    s.begin(0);
    s.quarters(2);
    // A single entry in the log means the knife struck once in this time, for 50 points.
    EXPECT_EQ(crate.log, "50/0/1 ");
  }
}
