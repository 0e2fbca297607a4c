/*
 * Fires bullets at prepared targets and compares what was hurt, which effect was left and whether
 * the bullet is gone. The two big tables feed expectAll, which runs fire on a fresh BulletRange
 * for each row, so rows cannot influence each other. fire rests the bullet on the target, steps
 * three frames and reads the outcome through refs and the range's records, since bullet and target
 * may no longer exist. The remaining tests cover damage values, double contact and flight past a
 * pickup.
 */
#include <gtest/gtest.h>

#include "game/enemies/enemy_bullet.h"
#include "game/enemies/player_bullet.h"
#include "tests/game/enemies/bullet_range.h"

using namespace game;
using namespace game::testing;

namespace {

constexpr engine::Vec2 kTargetAt{10, 0};
// Off the target's centre: the effect must sit where the bullet is, not where it touched.
constexpr engine::Vec2 kBulletOffset{0.3f, 0.2f};

// Rows with thePlayer set ignore tag and parts. In the others, parts is a mix of TargetParts bits,
// and 0 gives a bare box.
struct Case {
  const char* name;
  const char* tag;
  unsigned parts;
  bool thePlayer;  // the stage's own soldier is the target
  const char* hits;
  const char* effect;  // empty: the bullet flies on
};

struct Outcome {
  std::string hits, effects;
  bool bulletGone;
  bool effectWhereTheBulletWas;
};

// damage is written to a PlayerBullet only; an EnemyBullet keeps its own values.
template <class BulletType>
Outcome fire(const Case& c, int damage) {
  BulletRange s;
  // Held as a ref because a door is gone once hit; hitsOn then reports it from the count of broken
  // doors.
  engine::EntityRef target = c.thePlayer ? s.player : s.target(kTargetAt, c.tag, c.parts).ref();
  engine::Vec2 targetAt = c.thePlayer ? engine::Vec2{} : kTargetAt;
  engine::Entity& shot = s.bullet<BulletType>(targetAt + kBulletOffset);
  if constexpr (std::is_same_v<BulletType, PlayerBullet>) shot.get<PlayerBullet>()->Damage = damage;
  engine::EntityRef bullet = shot.ref();
  s.start();
  s.frames(3);
  // Stays false unless exactly one effect was left. Rounding absorbs float noise in the position.
  bool where = s.effects.size() == 1 && rounded(s.effects[0].at) == rounded(targetAt + kBulletOffset) &&
               s.effects[0].rotation == BulletRange::kEffectRotation;
  return {s.hitsOn(target), s.effectNames(), !bullet.get(), where};
}

template <class BulletType>
void expectAll(const std::vector<Case>& cases, int damage) {
  for (const Case& c : cases) {
    Outcome o = fire<BulletType>(c, damage);
    // The empty effect decides three checks: a pickup row, for example, expects no effect, a
    // bullet that still exists, and no comparison of positions.
    bool fliesOn = std::string(c.effect).empty();
    EXPECT_EQ(o.hits, c.hits) << c.name;
    EXPECT_EQ(o.effects, c.effect) << c.name;
    EXPECT_EQ(o.bulletGone, !fliesOn) << c.name;
    EXPECT_TRUE(fliesOn || o.effectWhereTheBulletWas) << c.name << ": effect where the bullet was";
  }
}

}  // namespace

// Soldier 25 is health lost, while dummy 20 is what remains of 30 after one hit of 10.
// BulletRange::target attaches parts in a fixed order whatever the order of the bits, so the
// soldier precedes the zombie and the tank the door. The child's turret is made before the dummy
// is attached and still comes second; a pickup is attached last and still lets the bullet pass.
TEST(PlayerBulletTargets, TheFirstMatchInOrderIsHitAndTheBulletLeavesItsEffect) {
  expectAll<PlayerBullet>(
      {
          {"enemy soldier", "Enemy", kSoldier, false, "soldier 25", "Blood"},
          {"zombie", "Enemy", kZombie, false, "zombie 25", "Blood"},
          {"a soldier before a zombie", "Enemy", kSoldier | kZombie, false, "soldier 25", "Blood"},
          // Tags are not asked: what the entity carries decides.
          {"enemy-tagged with nothing to hurt", "Enemy", 0, false, "", "HitEffect"},
          {"a zombie without the enemy tag", "Untagged", kZombie, false, "zombie 25", "Blood"},
          {"the player", "Player", 0, true, "", "HitEffect"},
          {"pickup", "Untagged", kPickup, false, "", ""},
          {"another bullet", "Bullet", 0, false, "", ""},
          {"a pickup before a tank", "Untagged", kPickup | kTank, false, "", ""},
          {"a pickup flies on whatever else it carries", "Enemy", kPickup | kZombie, false, "", ""},
          {"oil tank", "Untagged", kTank, false, "tank 1", "HitEffect"},
          {"breachable door", "Untagged", kDoor, false, "door 1", "HitEffect"},
          {"sentry gun on the entity", "Untagged", kSentryOnItself, false, "sentry 1", "HitEffect"},
          {"sentry gun on a child", "Untagged", kSentryOnChild, false, "sentry 1", "HitEffect"},
          {"sentry gun on an inactive child", "Untagged", kSentryOnInactiveChild, false, "", "HitEffect"},
          {"dummy", "Untagged", kDummy, false, "dummy 20", "HitEffect"},
          {"a tank before a door", "Untagged", kTank | kDoor, false, "tank 1", "HitEffect"},
          {"a door before a sentry", "Untagged", kDoor | kSentryOnChild, false, "door 1", "HitEffect"},
          {"the entity's own part before a child's", "Untagged", kSentryOnChild | kDummy, false, "dummy 20",
           "HitEffect"},
          {"a wall", "Untagged", 0, false, "", "HitEffect"},
      },
      25);
}

// The player starts at 100 health, so player 80 is a loss of 20, the same as soldier 20 and zombie
// 20. The 0 passed at the end has no effect on this bullet.
TEST(EnemyBulletTargets, HurtsThePlayerAndStrayFireHurtsItsOwnSideNothingElse) {
  expectAll<EnemyBullet>(
      {
          {"the player", "Player", 0, true, "player 80", "Blood"},
          {"enemy soldier", "Enemy", kSoldier, false, "soldier 20", "Blood"},
          {"zombie", "Enemy", kZombie, false, "zombie 20", "Blood"},
          {"parts are tried in the order they were attached", "Enemy", kSoldier | kZombie, false,
           "soldier 20", "Blood"},
          {"enemy-tagged with nothing to hurt", "Enemy", 0, false, "", "HitEffect"},
          {"player-tagged without a soldier", "Player", 0, false, "", "HitEffect"},
          {"pickup", "Untagged", kPickup, false, "", ""},
          {"another bullet", "Bullet", 0, false, "", ""},
          {"oil tank", "Untagged", kTank, false, "", "HitEffect"},
          {"breachable door", "Untagged", kDoor, false, "", "HitEffect"},
          {"sentry gun", "Untagged", kSentryOnChild, false, "", "HitEffect"},
          {"dummy", "Untagged", kDummy, false, "", "HitEffect"},
          {"a wall", "Untagged", 0, false, "", "HitEffect"},
      },
      0);
}

TEST(BulletDamage, ThePlayersBulletCarriesWhatItsSpawnerWroteTheEnemysItsAuthoredValues) {
  BulletRange s;
  engine::EntityRef soldier = s.target(kTargetAt, "Enemy", kSoldier).ref();
  // On the far side of the origin from the soldier, so neither bullet can reach the other's
  // target.
  engine::EntityRef zombie = s.target({-10, 0}, "Enemy", kZombie).ref();
  s.bullet<PlayerBullet>(kTargetAt).get<PlayerBullet>()->Damage = 7;
  EnemyBullet& stray = *s.bullet<EnemyBullet>({-10, 0}).get<EnemyBullet>();
  stray.EnemyDamage = 13;
  s.start();
  s.frames(2);
  EXPECT_EQ(s.hitsOn(soldier), "soldier 7");
  EXPECT_EQ(s.hitsOn(zombie), "zombie 13");
}

TEST(BulletFlight, TouchingTwoTargetsInOneStepHitsOneAndEndsOnce) {
  struct Case {
    const char* name;
    bool playerBullet;
  };
  for (const Case& c : {Case{"player bullet", true}, Case{"enemy bullet", false}}) {
    BulletRange s;
    engine::EntityRef first = s.target({10, 0}, "Enemy", kZombie).ref();
    // The boxes span 9.5 to 10.5 and 10.3 to 11.3, so the bullet at 10.4 touches both in the same
    // step.
    engine::EntityRef second = s.target({10.8f, 0}, "Enemy", kZombie).ref();
    engine::EntityRef bullet =
        c.playerBullet ? s.bullet<PlayerBullet>({10.4f, 0}).ref() : s.bullet<EnemyBullet>({10.4f, 0}).ref();
    if (c.playerBullet) bullet.get()->get<PlayerBullet>()->Damage = 25;
    s.start();
    s.frames(3);
    // Counts the targets that lost health; which of the two is hit is left open.
    int hit = !s.hitsOn(first).empty() + !s.hitsOn(second).empty();
    EXPECT_EQ(hit, 1) << c.name;
    EXPECT_EQ(s.effectNames(), "Blood") << c.name;
    EXPECT_FALSE(bullet.get()) << c.name;
  }
}

TEST(BulletFlight, ABulletPassingAPickupFliesOnToTheNextTarget) {
  BulletRange s;
  // A lane clear of the soldier at the origin.
  engine::EntityRef pickup = s.target({2, 5}, "Untagged", kPickup).ref();
  engine::EntityRef tank = s.target({6, 5}, "Untagged", kTank).ref();
  engine::EntityRef bullet = s.bullet<PlayerBullet>({0, 5}).ref();
  s.start();
  // At this speed the bullet moves 0.2 units a frame. The tank's face is at 5.5 and the trigger's
  // radius is 0.1, so contact begins near 5.4, inside the 5 to 6 asked for below.
  bullet.get()->get<engine::Body>()->setVelocity({10, 0});
  s.frames(30);  // 6 units
  EXPECT_EQ(s.hitsOn(tank), "tank 1");
  EXPECT_TRUE(pickup.get());
  EXPECT_EQ(s.effectNames(), "HitEffect");
  ASSERT_EQ(s.effects.size(), 1u);
  EXPECT_LT(s.effects[0].at.x, 6.0f) << "left where the bullet met the tank's face";
  EXPECT_GT(s.effects[0].at.x, 5.0f);
  EXPECT_FALSE(bullet.get());
}
