/*
 * Moves or places shapes so that they overlap and counts the enter calls that listeners write to a
 * shared journal. The parameterised test sends a mover across a zone twice for different pairings
 * of bodies and lone colliders. Two single tests cover a trigger switched off and on during an
 * overlap, and a trigger on a child of the entity with the body. The journal is never cleared, so
 * expected counts are running totals.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tests/engine/physics/physics_test_scene.h"

namespace engine {
namespace {

using test::countHeard;
using test::Journal;
using test::makeJournal;
using test::runSteps;

// Slides scenery along by setting its transform, the only way a lone collider moves.
class Slider : public Behaviour {
 public:
  // Distance per physics step, not per second: 0.2 a step for 40 steps covers the same 8 units as
  // a body moving at 10.
  Vec2 perStep{};
  void onPhysicsStep(float) override { transform().translate(perStep); }
};

struct TriggerCase {
  const char* name;
  std::optional<BodyType> zoneBody;  // none: the zone stands alone as scenery
  bool zoneIsTrigger;
  std::optional<BodyType> moverBody;
  bool moverIsTrigger;
  bool meets;
};

class TriggerEnter : public testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerEnter, OncePerOverlapWhateverMoves) {
  const TriggerCase& c = GetParam();
  Scene scene;
  Journal journal = makeJournal();

  Entity& zone = scene.create("Zone", {3, 0});
  if (c.zoneBody) zone.add<Body>().setType(*c.zoneBody);
  zone.add<BoxCollider>().setTrigger(c.zoneIsTrigger);
  zone.add<test::Listener>(journal);
  scene.commit(zone);

  Entity& mover = scene.create("Mover", {0, 0});
  Body* moverBody = nullptr;
  if (c.moverBody) {
    moverBody = &mover.add<Body>();
    moverBody->setType(*c.moverBody);
  }
  CircleCollider& shape = mover.add<CircleCollider>();
  shape.setRadius(0.25f);
  shape.setTrigger(c.moverIsTrigger);
  mover.add<test::Listener>(journal);
  // A velocity moves only dynamic and kinematic bodies, so a static or bodiless mover is slid by
  // its transform instead.
  if (moverBody && *c.moverBody != BodyType::Static) {
    moverBody->setVelocity({10, 0});
  } else {
    mover.add<Slider>().perStep = {0.2f, 0};
  }
  scene.commit(mover);

  for (int pass = 1; pass <= 2; ++pass) {
    runSteps(scene, 40);  // from x = 0 right through the zone to x = 8
    ASSERT_GT(mover.transform().position().x, 7.9f) << "a trigger pushes nothing";
    // One enter per crossing gives totals of 1 and then 2, however many steps the overlap lasts.
    int expected = c.meets ? pass : 0;
    EXPECT_EQ(countHeard(*journal, "Zone", "enter", "Mover"), expected) << "pass " << pass;
    EXPECT_EQ(countHeard(*journal, "Mover", "enter", "Zone"), expected) << "pass " << pass;
    // One entry from each side per pass accounts for the whole journal: 2, then 4. Anything else a
    // listener recorded would show here.
    EXPECT_EQ(journal->size(), static_cast<size_t>(2 * expected)) << "pass " << pass;
    mover.transform().setPosition({0, 0});  // back round for another overlap
  }
}

// Each row has at least one trigger, and each row that meets has at least one body. The last row
// has no body on either side, so it expects silence while the mover still slides through.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerEnter,
    testing::Values(
        TriggerCase{"PickupMeetsDynamicPlayer", std::nullopt, true, BodyType::Dynamic, false, true},
        TriggerCase{"PickupMeetsKinematicMover", std::nullopt, true, BodyType::Kinematic, false, true},
        TriggerCase{"KinematicBulletMeetsLoneWall", std::nullopt, false, BodyType::Kinematic, true, true},
        TriggerCase{"KinematicBulletMeetsStaticBody", BodyType::Static, false, BodyType::Kinematic, true,
                    true},
        TriggerCase{"TriggerMeetsTrigger", std::nullopt, true, BodyType::Kinematic, true, true},
        TriggerCase{"DynamicTriggerMeetsDynamicCrate", BodyType::Dynamic, false, BodyType::Dynamic, true,
                    true},
        TriggerCase{"SceneryNeverEntersScenery", std::nullopt, true, std::nullopt, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerEnter, SwitchingTheTriggerOffAndOnIsANewOverlap) {
  Scene scene;
  Journal journal = makeJournal();
  Entity& pad = test::makeWall(scene, "Pad", {0, 0}, {2, 2});
  pad.get<Collider>()->setTrigger(true);
  pad.add<test::Listener>(journal);
  test::makeBall(scene, "Crate", {0.5f, 0});  // resting on the pad

  runSteps(scene, 10);
  EXPECT_EQ(countHeard(*journal, "Pad", "enter", "Crate"), 1);
  pad.get<Collider>()->setEnabled(false);
  runSteps(scene, 3);
  pad.get<Collider>()->setEnabled(true);
  runSteps(scene, 10);
  EXPECT_EQ(countHeard(*journal, "Pad", "enter", "Crate"), 2);
}

TEST(TriggerEnter, AChildTriggerTellsItsEntityAndTheBodysEntity) {
  Scene scene;
  Journal journal = makeJournal();
  Entity& player = scene.create("Player", {0, 0});
  player.add<Body>();
  player.add<CircleCollider>().setRadius(0.5f);
  player.add<test::Listener>(journal);
  Entity& reach = scene.create("Reach", {}, 0, player.ref());
  CircleCollider& range = reach.add<CircleCollider>();
  range.setRadius(2);
  range.setTrigger(true);
  reach.add<test::Listener>(journal);
  scene.commit(player);
  // The coin spans x from 1.4 to 1.6: beyond the player's own circle, which ends at 0.5, and
  // inside the child's, which ends at 2.
  Entity& coin = test::makeWall(scene, "Coin", {1.5f, 0}, {0.2f, 0.2f});
  coin.add<test::Listener>(journal);

  runSteps(scene, 1);
  EXPECT_EQ(countHeard(*journal, "Reach", "enter", "Coin"), 1);
  EXPECT_EQ(countHeard(*journal, "Player", "enter", "Coin"), 1);
  EXPECT_EQ(countHeard(*journal, "Coin", "enter", "Reach"), 1);
  // Three entries in all: the coin hears of Reach and gets no second call naming Player.
  EXPECT_EQ(journal->size(), 3u);
}

}  // namespace
}  // namespace engine
