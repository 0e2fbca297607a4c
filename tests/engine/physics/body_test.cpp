/*
 * Steps small scenes and checks that a Body, its entity's Transform and the physics world agree on
 * motion, mass, direct moves, teleports and taking part. A table of cases feeds each parameterised
 * suite, so one test body covers several body types or settings. Requests such as movePosition and
 * addForce take effect in the next runSteps, whereas impulses on a committed body and positions
 * set on the Transform can be read back at once. Entities built by hand need scene.commit after
 * their components are added.
 */
#include "engine/physics/body.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/physics_test_scene.h"

namespace engine {
namespace {

using test::kStep;
using test::makeBall;
using test::makeWall;
using test::runSteps;

struct MotionCase {
  // Becomes part of the test's name through the lambda given to the suite, so it must be unique in
  // its table and use only letters, digits and underscores.
  const char* name;
  BodyType type;
  Vec2 velocity;
  float angularVelocity;  // degrees per second
  int steps;
  // The ball starts at {1, 1} and 50 steps make one second. A velocity of {3, -1} for 50 steps
  // thus ends at {4, 0}, and 90 degrees per second for 25 steps turns it by 45.
  Vec2 expectedPosition;
  float expectedRotation;
};

class BodyMotion : public testing::TestWithParam<MotionCase> {};

TEST_P(BodyMotion, VelocityCarriesItWhereExpected) {
  const MotionCase& c = GetParam();
  Scene scene;
  Entity& ball = makeBall(scene, "Ball", {1, 1}, 0.5f, c.type);
  Body& body = *ball.get<Body>();
  body.setVelocity(c.velocity);
  body.setAngularVelocity(c.angularVelocity);
  runSteps(scene, c.steps);

  EXPECT_NEAR(ball.transform().position().x, c.expectedPosition.x, 1e-3f);
  EXPECT_NEAR(ball.transform().position().y, c.expectedPosition.y, 1e-3f);
  EXPECT_NEAR(ball.transform().rotation(), c.expectedRotation, 1e-2f);
  // The body and the transform are checked separately, because each step has to carry the result
  // from one to the other.
  EXPECT_NEAR(body.position().x, c.expectedPosition.x, 1e-3f);
  EXPECT_NEAR(body.rotation(), c.expectedRotation, 1e-2f);
  // Nothing slowed it: no gravity, no damping.
  EXPECT_NEAR(body.velocity().x, c.velocity.x, 1e-4f);
  EXPECT_NEAR(body.angularVelocity(), c.angularVelocity, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyMotion,
    testing::Values(MotionCase{"DynamicOneSecond", BodyType::Dynamic, {3, -1}, 0, 50, {4, 0}, 0},
                    MotionCase{"DynamicSpinning", BodyType::Dynamic, {0, 2}, 90, 25, {1, 2}, 45},
                    MotionCase{"KinematicHalfSecond", BodyType::Kinematic, {-4, 0}, -30, 25, {-1, 1}, -15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BodyMotion, AStaticBodyStaysPut) {
  Scene scene;
  Entity& post = makeBall(scene, "Post", {1, 1}, 0.5f, BodyType::Static);
  Body& body = *post.get<Body>();
  // Both requests are dropped for a static body: the velocity reads back as zero, and the later
  // steps do not move it.
  body.setVelocity({5, 5});
  body.movePosition({4, 4});
  runSteps(scene, 10);
  EXPECT_EQ(body.velocity(), Vec2{});
  EXPECT_EQ(post.transform().position(), (Vec2{1, 1}));
}

TEST(BodyMotion, DampingSlowsItLikeDrag) {
  Scene scene;
  Entity& puck = scene.create("Puck");
  Body& body = puck.add<Body>();
  body.setLinearDamping(1);  // set after add: the body is made when the entity joins the scene
  puck.add<CircleCollider>();
  scene.commit(puck);
  body.setVelocity({10, 0});
  runSteps(scene, 50);
  // One second at damping 1 leaves about 10 / e = 3.68. The tolerance is wide because drag applied
  // step by step only approximates the exponential.
  EXPECT_NEAR(body.velocity().x, 10 * std::exp(-1.0f), 0.1f);
  // The distance under drag tends to 10 * (1 - 1/e), about 6.32; without damping the puck would
  // have gone 10.
  EXPECT_LT(puck.transform().position().x, 10 * (1 - std::exp(-1.0f)) + 0.1f);
}

struct MassCase {
  const char* name;
  // Zero means no fixed mass: it is then density times area, here 3 for the 1 x 1 box. A field of
  // 8 overrides the density, and with both at zero the body weighs 1.
  float massField;
  float density;
  float expectedMass;
};

class BodyMass : public testing::TestWithParam<MassCase> {};

TEST_P(BodyMass, ImpulseAndForceAnswerToTheMass) {
  const MassCase& c = GetParam();
  Scene scene;
  Entity& crate = scene.create("Crate");
  Body& body = crate.add<Body>();
  body.setMass(c.massField);
  crate.add<BoxCollider>().setDensity(c.density);  // 1 x 1
  scene.commit(crate);
  ASSERT_NEAR(body.currentMass(), c.expectedMass, 1e-4f);

  body.addImpulse({2, 0});
  // An impulse changes the velocity at once, before any step: 2 / 3 for a mass of 3.
  EXPECT_NEAR(body.velocity().x, 2 / c.expectedMass, 1e-4f);
  body.addForce({0, 50});
  runSteps(scene, 1);
  // The force acts for one step of 0.02 s, so a mass of 3 gains 50 / 3 * 0.02, about 0.33.
  EXPECT_NEAR(body.velocity().y, 50 / c.expectedMass * kStep, 1e-4f);
  runSteps(scene, 1);  // a force lasts one step
  EXPECT_NEAR(body.velocity().y, 50 / c.expectedMass * kStep, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BodyMass,
                         testing::Values(MassCase{"FromDensity", 0, 3, 3}, MassCase{"FromField", 8, 3, 8},
                                         MassCase{"NoDensityWeighsOne", 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BodyMass, TriggersAddNone) {
  Scene scene;
  Entity& player = makeBall(scene, "Player", {0, 0}, 0.5f);
  float solidMass = player.get<Body>()->currentMass();
  CircleCollider& reach = player.add<CircleCollider>();
  // Six times the ball's radius is 36 times its area, so a trigger that was weighed by mistake
  // could not go unnoticed.
  reach.setRadius(3);
  reach.setTrigger(true);
  runSteps(scene, 1);
  EXPECT_FLOAT_EQ(player.get<Body>()->currentMass(), solidMass);
}

TEST(BodyMass, ImpulseBeforeTheEntityJoinsWaitsForItsColliders) {
  Scene scene;
  Entity& shell = scene.create("Shell");
  Body& body = shell.add<Body>();
  // No collider exists yet, so the final mass is unknown and the impulse has to be kept. The box
  // later gives a mass of 2, hence 6 / 2 = 3.
  body.addImpulse({6, 0});
  // Set after the impulse and with x at 0, yet it must not wipe out the waiting impulse: the
  // result is {3, 1}.
  body.setVelocity({0, 1});
  shell.add<BoxCollider>().setDensity(2);
  scene.commit(shell);
  runSteps(scene, 1);
  EXPECT_NEAR(body.velocity().x, 3, 1e-4f);
  EXPECT_NEAR(body.velocity().y, 1, 1e-4f);
}

// ---------------------------------------------------------------- movePosition / moveRotation

// Steers its body to a point every step, as a player controller does.
class Walker : public Behaviour {
 public:
  Vec2 target{};
  // Asks again each step, because one movePosition request lasts for a single step.
  void onPhysicsStep(float) override { entity().get<Body>()->movePosition(target); }
};

struct MoveCase {
  const char* name;
  BodyType type;
  // A damping of 5 must not make the body fall short of the requested point.
  float linearDamping;
};

class MovePosition : public testing::TestWithParam<MoveCase> {};

TEST_P(MovePosition, LastRequestWinsThenTheOldVelocityReturns) {
  const MoveCase& c = GetParam();
  Scene scene;
  Entity& e = makeBall(scene, "Runner", {0, 0}, 0.5f, c.type);
  Body& body = *e.get<Body>();
  body.setLinearDamping(c.linearDamping);
  body.setVelocity({1, 0});
  // Replaced by the next call before a step runs; the two requests are not added up.
  body.movePosition({1.5f, 0});
  body.movePosition({0.3f, -0.4f});
  runSteps(scene, 1);
  EXPECT_NEAR(e.transform().position().x, 0.3f, 1e-4f);
  EXPECT_NEAR(e.transform().position().y, -0.4f, 1e-4f);
  // Covering 0.5 units in one 0.02 s step takes 25 units per second. That speed must not stay with
  // the body, and the old one returns undamped.
  EXPECT_NEAR(body.velocity().x, 1, 1e-4f);
  EXPECT_NEAR(body.velocity().y, 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MovePosition,
                         testing::Values(MoveCase{"Dynamic", BodyType::Dynamic, 0},
                                         MoveCase{"DynamicDamped", BodyType::Dynamic, 5},
                                         MoveCase{"Kinematic", BodyType::Kinematic, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MovePosition, AWallStopsIt) {
  Scene scene;
  makeWall(scene, "Wall", {3, 0}, {1, 4});  // near face at x = 2.5
  Entity& player = makeBall(scene, "Player", {0, 0});
  player.add<Walker>().target = {6, 0};
  float furthest = 0;
  for (int i = 0; i < 20; ++i) {
    runSteps(scene, 1);
    // Checked after each step, so a body that went into the wall and was pushed out again would
    // still be caught.
    furthest = std::max(furthest, player.transform().position().x);
  }
  EXPECT_LT(furthest, 2.0f + 0.02f);                 // radius 0.5 against the face, within Box2D's slop
  EXPECT_GT(player.transform().position().x, 1.9f);  // it did get there
}

struct TurnCase {
  const char* name;
  BodyType type;
  bool fixedRotation;
};

class MoveRotation : public testing::TestWithParam<TurnCase> {};

TEST_P(MoveRotation, TurnsTheShortWayAndReadsTheTarget) {
  const TurnCase& c = GetParam();
  Scene scene;
  Entity& turret = makeBall(scene, "Turret", {0, 0}, 0.5f, c.type);
  Body& body = *turret.get<Body>();
  body.setFixedRotation(c.fixedRotation);
  // Set on the transform; the step that follows hands the angle to the body before the turn is
  // asked for.
  turret.transform().setRotation(170);
  runSteps(scene, 1);
  body.moveRotation(-170);  // 20 degrees on through 180, not 340 back
  runSteps(scene, 1);
  EXPECT_NEAR(turret.transform().rotation(), -170, 1e-3f);
  EXPECT_NEAR(body.rotation(), -170, 1e-3f);
  // The speed used for the turn must be gone afterwards, or the turret would keep spinning.
  EXPECT_NEAR(body.angularVelocity(), 0, 1e-3f);
  body.moveRotation(-150);
  runSteps(scene, 1);
  EXPECT_NEAR(turret.transform().rotation(), -150, 1e-3f);
}

// A top-down player is a dynamic body that collisions must not spin but aiming turns.
INSTANTIATE_TEST_SUITE_P(Cases, MoveRotation,
                         testing::Values(TurnCase{"Kinematic", BodyType::Kinematic, false},
                                         TurnCase{"Dynamic", BodyType::Dynamic, false},
                                         TurnCase{"DynamicFixedRotation", BodyType::Dynamic, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- teleport

TEST(Teleport, SettingTheTransformMovesTheBodyAndKeepsItsVelocity) {
  Scene scene;
  Entity& ball = makeBall(scene, "Ball", {0, 0});
  Body& body = *ball.get<Body>();
  body.setVelocity({1, 0});
  runSteps(scene, 5);
  // Five steps of 0.02 s at 1 unit per second.
  ASSERT_NEAR(ball.transform().position().x, 0.1f, 1e-4f);

  ball.transform().setPosition({10, 10});
  ball.transform().setRotation(30);
  runSteps(scene, 1);
  // The teleport comes first, then the step moves the ball on by 1 * 0.02 from its new place.
  EXPECT_NEAR(ball.transform().position().x, 10 + kStep, 1e-4f);
  EXPECT_NEAR(ball.transform().position().y, 10, 1e-4f);
  EXPECT_NEAR(body.rotation(), 30, 1e-3f);
  EXPECT_NEAR(body.velocity().x, 1, 1e-4f);
  // The world has the ball where it was put: a ray finds it there.
  auto hit = scene.system<PhysicsWorld>().raycast({10, 12}, {0, -1}, 5);
  // The ray runs from y = 12 down to y = 7, so the ball at y = 10 lies within its reach.
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->entity, ball.ref());
}

TEST(Teleport, TheBodyReadsWhereItWasPutBeforeTheNextStep) {
  Scene scene;
  Entity& walker = makeBall(scene, "Walker", {0, 0});
  Body& body = *walker.get<Body>();
  runSteps(scene, 1);
  walker.transform().setPosition({10, -4});
  walker.transform().setRotation(45);
  // Compared exactly and before any step: the body must answer with the new transform, not with
  // the place where the last step left it.
  EXPECT_EQ(body.position(), (Vec2{10, -4}));
  EXPECT_EQ(body.rotation(), 45);
  // A walk asked from where the body reads goes on from the new place instead of dragging it back.
  body.movePosition(body.position() + Vec2{0.2f, 0});
  runSteps(scene, 1);
  EXPECT_NEAR(walker.transform().position().x, 10.2f, 1e-4f);
  EXPECT_NEAR(walker.transform().position().y, -4, 1e-4f);
}

TEST(Teleport, MovingAnAncestorCarriesTheBody) {
  Scene scene;
  Entity& rig = scene.create("Rig", {0, 0});
  scene.commit(rig);
  Entity& gun = makeBall(scene, "Gun", {0, 0}, 0.25f, BodyType::Kinematic);
  gun.transform().setParent(rig.ref());
  // The gun sits one unit along the rig's own x axis, so turning the rig moves the gun as well.
  gun.transform().setLocalPosition({1, 0});
  runSteps(scene, 1);
  rig.transform().setPosition({5, 5});
  rig.transform().setRotation(90);
  runSteps(scene, 1);
  EXPECT_NEAR(gun.get<Body>()->position().x, 5, 1e-4f);
  // With the rig at {5, 5} and turned by 90 degrees, the local offset {1, 0} points up as {0, 1},
  // which gives {5, 6}.
  EXPECT_NEAR(gun.get<Body>()->position().y, 6, 1e-4f);
}

TEST(Teleport, ARestingRotatedBodyKeepsItsExactTransform) {
  Scene scene;
  Entity& crate = makeBall(scene, "Crate", {0.1f, 0.2f});
  crate.transform().setRotation(33.3f);
  runSteps(scene, 10);
  // Exact comparison is intended: an angle that went through the physics world and back could
  // return slightly rounded, and repeated steps could add to that. A body at rest must keep the
  // very values it was given.
  EXPECT_EQ(crate.transform().rotation(), 33.3f);
  EXPECT_EQ(crate.transform().position(), (Vec2{0.1f, 0.2f}));
  EXPECT_EQ(crate.get<Body>()->rotation(), 33.3f);
}

// ---------------------------------------------------------------- taking part or not

enum class SwitchedOff { EntityInactive, BodyDisabled, ColliderDisabled };

struct AbsentCase {
  const char* name;
  SwitchedOff how;
};

class AbsentBody : public testing::TestWithParam<AbsentCase> {};

TEST_P(AbsentBody, DoesNotCollideUntilSwitchedOn) {
  const AbsentCase& c = GetParam();
  Scene scene;
  auto journal = test::makeJournal();
  Entity& crate = scene.create("Crate", {3, 0});
  crate.add<Body>();
  crate.add<BoxCollider>();
  crate.add<test::Listener>(journal);
  // One switch for both directions, so each case is turned on again by the same means that turned
  // it off.
  auto setOn = [&](bool on) {
    switch (c.how) {
      case SwitchedOff::EntityInactive:
        crate.setActive(on);
        break;
      case SwitchedOff::BodyDisabled:
        crate.get<Body>()->setEnabled(on);
        break;
      case SwitchedOff::ColliderDisabled:
        crate.get<BoxCollider>()->setEnabled(on);
        break;
    }
  };
  // Switched off before the commit, so the crate joins the scene without ever having taken part.
  setOn(false);
  scene.commit(crate);
  Entity& ball = makeBall(scene, "Ball", {0, 0});
  ball.get<Body>()->setVelocity({10, 0});

  runSteps(scene, 50);
  // One second at 10 units per second, passing the crate at x = 3 without losing speed.
  EXPECT_NEAR(ball.transform().position().x, 10, 1e-3f);  // straight through
  EXPECT_TRUE(journal->empty());
  EXPECT_EQ(crate.transform().position(), (Vec2{3, 0}));

  setOn(true);
  // Only the position is reset; the ball keeps its 10 units per second and meets the crate this
  // time.
  ball.transform().setPosition({0, 0});
  runSteps(scene, 50);
  EXPECT_GE(test::countHeard(*journal, "Crate", "begin", "Ball"), 1);
  EXPECT_GT(crate.transform().position().x, 3.5f);  // knocked along
}

INSTANTIATE_TEST_SUITE_P(Cases, AbsentBody,
                         testing::Values(AbsentCase{"EntityInactive", SwitchedOff::EntityInactive},
                                         AbsentCase{"BodyDisabled", SwitchedOff::BodyDisabled},
                                         AbsentCase{"ColliderDisabled", SwitchedOff::ColliderDisabled}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
