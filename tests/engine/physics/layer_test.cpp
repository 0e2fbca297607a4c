/*
 * Checks that layers decide which colliders meet and which ones queries return. It goes from the
 * bare name table and collision matrix, through scenes where a ball runs at walls or triggers, to
 * rays and overlaps filtered by a mask. In the scenes the matrix is changed through the
 * PhysicsWorld system, and the same layer numbers serve entities and masks. Whether a ball was
 * stopped is read from how far it got in a fixed number of steps, and whether a pair met from the
 * listener's journal.
 */
#include "engine/physics/layers.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_scene.h"

namespace engine {
namespace {

using test::countHeard;
using test::Journal;
using test::makeBall;
using test::makeJournal;
using test::makeWall;
using test::runSteps;

TEST(CollisionLayers, NamesFindLayersAndMasks) {
  CollisionLayers layers;
  EXPECT_EQ(layers.indexOf("Default"), 0);
  layers.setName(3, "Enemy");
  layers.setName(7, "Wall");
  EXPECT_EQ(layers.indexOf("Enemy"), 3);
  EXPECT_EQ(layers.name(7), "Wall");
  EXPECT_EQ(layers.indexOf("Pickup"), -1);
  EXPECT_EQ(layers.indexOf(""), -1);  // unnamed layers are not found by an empty name
  EXPECT_EQ(layers.maskOf({"Enemy", "Wall"}), LayerMask::of(3) | LayerMask::of(7));

  // Capturing lasts until GetCapturedStderr, which ends it and hands back the text. An unknown
  // name costs only its own bit: Enemy still gives layer 3, and the message names the word that
  // was not found.
  testing::internal::CaptureStderr();
  LayerMask typo = layers.maskOf({"Enemy", "Enemies"});
  std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(typo, LayerMask::of(3));
  EXPECT_NE(message.find("Enemies"), std::string::npos);
}

TEST(CollisionLayers, TheMatrixIsSymmetricAndStartsFull) {
  CollisionLayers layers;
  EXPECT_EQ(layers.collidesWith(5), LayerMask::all());
  layers.setCollide(2, 9, false);
  EXPECT_FALSE(layers.collide(2, 9));
  EXPECT_FALSE(layers.collide(9, 2));
  EXPECT_TRUE(layers.collide(2, 2));
  // The single call cleared the pair in both directions, so row 9 lacks just bit 2. The next call
  // gives the layers the other way round and restores the same pair.
  EXPECT_EQ(layers.collidesWith(9), ~LayerMask::of(2));
  layers.setCollide(9, 2, true);
  EXPECT_TRUE(layers.collide(2, 9));
}

constexpr int kPlayer = 1;
constexpr int kEnemy = 2;
constexpr int kWall = 3;

struct FilterCase {
  const char* name;
  int moverLayer;
  int wallLayer;
  bool wallIsTrigger;
  // Whether the matrix lets the pair interact at all. A trigger can meet the mover and still let
  // it through.
  bool meets;
};

class LayerFiltering : public testing::TestWithParam<FilterCase> {};

TEST_P(LayerFiltering, TheMatrixDecidesWhatMeets) {
  const FilterCase& c = GetParam();
  Scene scene;
  PhysicsWorld& physics = scene.system<PhysicsWorld>();
  physics.setLayersCollide(kEnemy, kEnemy, false);  // zombies crowd through each other
  physics.setLayersCollide(kPlayer, kWall, false);  // a ghost mode, say
  Journal journal = makeJournal();
  Entity& wall = scene.create("Wall", {3, 0});
  // Set before commit, unlike the mover's layer below, so both ways of giving a layer are covered.
  wall.setLayer(c.wallLayer);
  wall.add<BoxCollider>().setTrigger(c.wallIsTrigger);
  wall.add<test::Listener>(journal);
  scene.commit(wall);
  Entity& mover = makeBall(scene, "Mover", {0, 0});
  mover.setLayer(c.moverLayer);  // changed after creation: in force from the next step
  mover.get<Body>()->setVelocity({10, 0});

  runSteps(scene, 50);
  // Unhindered, the ball goes 50 * 10 * 0.02 = 10 units; a solid wall at 3 holds it far short of
  // 9.
  bool passed = mover.transform().position().x > 9;
  // PlayerHitsEnemy meets a solid wall, so passed must be false. TriggerMeetsAllowedLayer meets
  // too, but a trigger does not block, so there it must be true.
  EXPECT_EQ(passed, !c.meets || c.wallIsTrigger);
  std::string kind = c.wallIsTrigger ? "enter" : "begin";
  EXPECT_EQ(countHeard(*journal, "Wall", kind, "Mover"), c.meets ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerFiltering,
                         testing::Values(FilterCase{"EnemyHitsWall", kEnemy, kWall, false, true},
                                         FilterCase{"EnemyPassesEnemy", kEnemy, kEnemy, false, false},
                                         FilterCase{"PlayerPassesWall", kPlayer, kWall, false, false},
                                         FilterCase{"PlayerHitsEnemy", kPlayer, kEnemy, false, true},
                                         FilterCase{"TriggerFollowsTheMatrix", kEnemy, kEnemy, true, false},
                                         FilterCase{"TriggerMeetsAllowedLayer", kPlayer, kEnemy, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayerFiltering, ChangesMidGameApplyFromTheNextStep) {
  Scene scene;
  PhysicsWorld& physics = scene.system<PhysicsWorld>();
  physics.setLayersCollide(kEnemy, kWall, false);
  makeWall(scene, "Fence", {3, 0}, {1, 4}).setLayer(kWall);
  makeWall(scene, "Bunker", {8, 0}, {1, 4}).setLayer(kWall);
  Entity& runner = makeBall(scene, "Runner", {0, 0});
  runner.setLayer(kEnemy);
  runner.get<Body>()->setVelocity({10, 0});

  // At 0.2 a step the centre comes to 5, past the Fence, which ends at 3.5, and short of the
  // Bunker. The matrix thus changes while the ball touches neither.
  runSteps(scene, 25);
  ASSERT_NEAR(runner.transform().position().x, 5, 1e-3f);  // through the fence
  physics.setLayersCollide(kEnemy, kWall, true);
  runSteps(scene, 25);
  // The Bunker's near face at 8 - 0.5 = 7.5, less the radius of 0.5, stops the centre at 7;
  // unhindered it would reach 10.
  EXPECT_LT(runner.transform().position().x, 7 + 0.02f);  // the bunker holds now
  EXPECT_GT(runner.transform().position().x, 6.9f);

  // This time the ball's own layer changes as well, while it is up against the Bunker. The
  // velocity is set anew because the wall stopped the ball; 30 steps at 0.2 then take it from 7 to
  // about 13.
  runner.setLayer(0);
  physics.setLayersCollide(0, kWall, false);
  runner.get<Body>()->setVelocity({10, 0});
  runSteps(scene, 30);
  EXPECT_GT(runner.transform().position().x, 9);
}

struct MaskCase {
  const char* name;
  LayerMask mask;
  // A trigger needs this as well as a matching mask; either one alone can leave it out.
  bool includeTriggers;
  std::string nearestOnRay;              // "" for none
  std::vector<std::string> overlapping;  // in the order the overlap query gives them
};

class QueryMasks : public testing::TestWithParam<MaskCase> {};

TEST_P(QueryMasks, RaysAndOverlapsSeeOnlyTheLayersAsked) {
  const MaskCase& c = GetParam();
  Scene scene;
  // Is given no layer of its own, so masks of kEnemy and kWall leave it out even when triggers are
  // included.
  Entity& sensor = makeWall(scene, "Sensor", {2, 0}, {1, 1});
  sensor.get<Collider>()->setTrigger(true);
  makeWall(scene, "Enemy", {4, 0}, {1, 1}).setLayer(kEnemy);
  makeWall(scene, "Wall", {6, 0}, {1, 1}).setLayer(kWall);
  PhysicsWorld& physics = scene.system<PhysicsWorld>();

  // No step runs first, so the trigger flag and the layers, all set after commit, must already
  // count. The near faces lie at 1.5, 3.5 and 5.5, and the first one that passes both mask and
  // flag is the answer.
  auto hit = physics.raycast({0, 0}, {1, 0}, 10, c.mask, c.includeTriggers);
  EXPECT_EQ(hit ? hit->entity->name() : "", c.nearestOnRay);
  std::vector<std::string> names;
  // The box is 12 wide around x = 4, so it spans -2 to 10 and covers all three. Hits come by
  // distance from its centre: Enemy at 0, then Sensor and Wall at 2 each.
  for (const OverlapHit& h : physics.overlapBox({4, 0}, {12, 1}, 0, c.mask, c.includeTriggers))
    names.push_back(h.entity->name());
  EXPECT_EQ(names, c.overlapping);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueryMasks,
    // Sensor and Wall sit equally far from the box's centre: the one made first comes first.
    testing::Values(MaskCase{"Everything", LayerMask::all(), true, "Sensor", {"Enemy", "Sensor", "Wall"}},
                    MaskCase{"SolidsOnly", LayerMask::all(), false, "Enemy", {"Enemy", "Wall"}},
                    MaskCase{"WallsOnly", LayerMask::of(kWall), true, "Wall", {"Wall"}},
                    MaskCase{"EnemiesAndWalls",
                             LayerMask::of(kEnemy) | LayerMask::of(kWall),
                             true,
                             "Enemy",
                             {"Enemy", "Wall"}},
                    MaskCase{"NoLayers", LayerMask::none(), true, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
