/*
 * Steps an animator through quarter-second frames and checks the state it reports, its normalized
 * time and what its clips write to the transform and sprite renderer. The Animator tests share one
 * soldier; a setup callback adds transitions or clips before the entity is committed, and the test
 * then sets parameters or calls play between frames. Within a frame the clip's time advances
 * first, then at most one transition is taken, and the state it enters begins at time 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

namespace {

// A quarter has an exact float form, so frames add up without rounding: 4 make a 1 second clip and
// 2 make the 0.5 second shot, and exit times are met on the exact frame.
constexpr float kFrame = 0.25f;
using Condition = AnimatorCondition;
using Act = std::function<void(Animator&)>;

AnimationClip clip(float length, bool loop) {
  AnimationClip c;
  c.length = length;
  c.loop = loop;
  return c;
}

// A soldier's states and parameters; each test adds the transitions it is about.
Animator& makeAnimator(Scene& scene, const Act& setup, Vec2 at = {}) {
  Entity& e = scene.create("Soldier", at);
  auto& a = e.add<Animator>();
  // Order matters: a test below reaches Run as states[1].
  a.states = {{.name = "Idle", .clip = clip(1, true)},
              {.name = "Run", .clip = clip(1, true)},
              {.name = "Shoot", .clip = clip(0.5f, false)},
              {.name = "Die", .clip = clip(1, false)}};
  using Type = AnimatorParameter::Type;
  // No values are given, and the cases below count on Moving starting false.
  a.parameters = {{.name = "Moving", .type = Type::Bool},
                  {.name = "Speed", .type = Type::Float},
                  {.name = "Fire", .type = Type::Trigger},
                  {.name = "Dead", .type = Type::Trigger}};
  a.defaultState = "Idle";
  // Runs after the defaults are filled in, so it can override defaultState or edit a state, and
  // before the commit, so the animator starts with the finished setup.
  setup(a);
  scene.commit(e);
  return a;
}

void run(Scene& scene, int frames) {
  for (int i = 0; i < frames; ++i) scene.tick(kFrame);
}

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

}  // namespace

TEST(AnimationClip, TracksRunStraightBetweenKeysAndHoldOutsideThem) {
  // Two keys at time 3 make a jump: at 2.9 the track is still on its way from 10 to 0, 10 - 10 *
  // 1.9 / 2 = 0.5, and at 3 the later key's 7 already counts.
  Track<float> track{{{0, 0}, {1, 10}, {3, 0}, {3, 7}}};
  struct Case {
    float time;
    float expected;
  };
  for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.5f, 5}, Case{1, 10}, Case{2, 5}, Case{2.9f, 0.5f},
                 Case{3, 7}, Case{9, 7}})
    EXPECT_NEAR(track.sample(c.time), c.expected, 1e-5f) << "at " << c.time;

  AnimationClip walk;
  // Sprites do not blend: the last key at or before the time holds, so 0.25 already shows Walk_1.
  // A clip without sprite keys gives null, so check before reading the name.
  walk.sprite = {{0, "Walk_0"}, {0.25f, "Walk_1"}, {0.5f, "Walk_2"}};
  EXPECT_EQ(*walk.spriteAt(0.1f), "Walk_0");
  EXPECT_EQ(*walk.spriteAt(0.25f), "Walk_1");
  EXPECT_EQ(*walk.spriteAt(0.9f), "Walk_2");
  EXPECT_EQ(AnimationClip{}.spriteAt(0.5f), nullptr);
}

TEST(Animator, OffsetsApplyToTheRestPoseAndLeaveOtherMovesStanding) {
  Scene scene;
  Animator& a = makeAnimator(scene,
                             [](Animator& a) {
                               AnimationClip bob = clip(2, true);
                               bob.position.keys = {{0, {0, 0}}, {1, {0, 2}}, {2, {0, 0}}};
                               bob.rotation.keys = {{0, 0}, {1, 90}};
                               bob.scale.keys = {{0, {1, 1}}, {1, {2, 2}}};
                               a.states.push_back({.name = "Bob", .clip = bob});
                               a.defaultState = "Bob";
                             },
                             {10, 0});
  Transform& t = a.transform();
  // Set after the commit but before the first frame, and it still counts as the resting scale the
  // factors multiply.
  t.setLocalScale({3, 3});
  run(scene, 1);
  EXPECT_EQ(a.currentState(), "Bob") << "the default state is entered at start";
  expectNear(t.position(), {10, 0.5f}, "a quarter of the way up");
  EXPECT_NEAR(t.rotation(), 22.5f, 1e-4f);

  t.translate({3, 0});  // the soldier walks while he bobs
  run(scene, 1);
  expectNear(t.position(), {13, 1}, "the walk stays, the bob moves on");
  EXPECT_NEAR(t.rotation(), 45, 1e-4f);
  expectNear(t.localScale(), {4.5f, 4.5f}, "scale multiplies the resting scale");
  // What is set here is the shown scale; dividing by the current factor gives the rest, 6 / 1.5 =
  // 4, and at 0.75 s that shows as 4 * 1.75 = 7.
  t.setLocalScale({6, 6});  // a power-up grows him: his resting scale is now 4
  run(scene, 1);
  expectNear(t.localScale(), {7, 7}, "the grown rest times the next factor, 1.75");

  // The new pose is applied at once, with no frame in between. The walk's 3 units and the rest
  // scale of 4 survive, as they came from outside the clip.
  a.play("Idle");
  expectNear(t.position(), {13, 0}, "a state without tracks puts the rest pose back");
  EXPECT_NEAR(t.rotation(), 0, 1e-4f);
  expectNear(t.localScale(), {4, 4}, "");

  uint32_t version = t.version();
  run(scene, 3);
  EXPECT_EQ(t.version(), version) << "an idle animator does not touch the transform (physics reads it)";
}

TEST(Animator, TransitionsFollowTheirConditionsAndExitTimes) {
  using Transitions = std::vector<AnimatorTransition>;
  // One row: drive is called once before the first frame, and after the given frames the animator
  // must be in expected.
  struct Case {
    const char* what;
    Transitions transitions;
    Act drive;
    int frames;
    const char* expected;
    const char* start;
  };
  // An exit time is a share of the clip, not seconds. Shoot lasts 0.5 s, so one frame reaches 0.5
  // and two reach 1.0. Idle lasts 1 s, so an exit time of 0.5 blocks at 0.25 and opens on the
  // second frame, although the bool was set all along.
  const Case cases[] = {
      {"bool equals", Transitions{{.from = "Idle", .to = "Run", .conditions = {Condition::isTrue("Moving")}}},
       [](Animator& a) { a.setBool("Moving", true); }, 1, "Run", "Idle"},
      {"bool not set",
       Transitions{{.from = "Idle", .to = "Run", .conditions = {Condition::isTrue("Moving")}}},
       [](Animator&) {}, 3, "Idle", "Idle"},
      {"bool equals false",
       Transitions{{.from = "Run", .to = "Idle", .conditions = {Condition::isFalse("Moving")}}},
       [](Animator&) {}, 1, "Idle", "Run"},
      {"float greater",
       Transitions{{.from = "Idle", .to = "Run", .conditions = {Condition::greater("Speed", 0.5f)}}},
       [](Animator& a) { a.setFloat("Speed", 0.6f); }, 1, "Run", "Idle"},
      {"float at the threshold is not greater",
       Transitions{{.from = "Idle", .to = "Run", .conditions = {Condition::greater("Speed", 0.5f)}}},
       [](Animator& a) { a.setFloat("Speed", 0.5f); }, 2, "Idle", "Idle"},
      {"float less",
       Transitions{{.from = "Run", .to = "Idle", .conditions = {Condition::less("Speed", 0.1f)}}},
       [](Animator& a) { a.setFloat("Speed", 0.05f); }, 1, "Idle", "Run"},
      {"every condition must hold",
       Transitions{{.from = "Idle",
                    .to = "Run",
                    .conditions = {Condition::isTrue("Moving"), Condition::greater("Speed", 0.5f)}}},
       [](Animator& a) { a.setBool("Moving", true); }, 2, "Idle", "Idle"},
      {"trigger", Transitions{{.from = "Idle", .to = "Shoot", .conditions = {Condition::trigger("Fire")}}},
       [](Animator& a) { a.setTrigger("Fire"); }, 1, "Shoot", "Idle"},
      {"exit time not reached", Transitions{{.from = "Shoot", .to = "Idle", .exitTime = 1.0f}},
       [](Animator&) {}, 1, "Shoot", "Shoot"},
      {"exit time reached", Transitions{{.from = "Shoot", .to = "Idle", .exitTime = 1.0f}}, [](Animator&) {},
       2, "Idle", "Shoot"},
      {"exit time holds back a met condition",
       Transitions{
           {.from = "Idle", .to = "Run", .conditions = {Condition::isTrue("Moving")}, .exitTime = 0.5f}},
       [](Animator& a) { a.setBool("Moving", true); }, 1, "Idle", "Idle"},
      {"then lets it through",
       Transitions{
           {.from = "Idle", .to = "Run", .conditions = {Condition::isTrue("Moving")}, .exitTime = 0.5f}},
       [](Animator& a) { a.setBool("Moving", true); }, 2, "Run", "Idle"},
      {"from any state", Transitions{{.to = "Die", .conditions = {Condition::trigger("Dead")}}},
       [](Animator& a) { a.setTrigger("Dead"); }, 1, "Die", "Run"},
      {"the first listed wins",
       Transitions{{.from = "Idle", .to = "Shoot", .conditions = {Condition::isTrue("Moving")}},
                   {.from = "Idle", .to = "Run", .conditions = {Condition::isTrue("Moving")}}},
       [](Animator& a) { a.setBool("Moving", true); }, 1, "Shoot", "Idle"},
      {"one transition a frame",
       Transitions{{.from = "Idle", .to = "Run", .conditions = {Condition::isTrue("Moving")}},
                   {.from = "Run", .to = "Shoot", .conditions = {Condition::isTrue("Moving")}}},
       [](Animator& a) { a.setBool("Moving", true); }, 1, "Run", "Idle"},
      {"and the next one the frame after",
       Transitions{{.from = "Idle", .to = "Run", .conditions = {Condition::isTrue("Moving")}},
                   {.from = "Run", .to = "Shoot", .conditions = {Condition::isTrue("Moving")}}},
       [](Animator& a) { a.setBool("Moving", true); }, 2, "Shoot", "Idle"},
  };
  for (const Case& c : cases) {
    Scene scene;
    Animator& a = makeAnimator(scene, [&](Animator& a) {
      a.transitions = c.transitions;
      a.defaultState = c.start;
    });
    c.drive(a);
    run(scene, c.frames);
    EXPECT_EQ(a.currentState(), c.expected) << c.what;
  }
}

TEST(Animator, ATriggerWaitsUntilATransitionTakesIt) {
  Scene scene;
  Animator& a = makeAnimator(scene, [](Animator& a) {
    a.defaultState = "Run";
    a.transitions = {{.from = "Run", .to = "Idle", .conditions = {Condition::isFalse("Moving")}},
                     {.from = "Idle", .to = "Shoot", .conditions = {Condition::trigger("Fire")}},
                     {.from = "Shoot", .to = "Idle", .exitTime = 1.0f}};
    // Set before the start, or the first transition would leave Run on the first frame.
    a.setBool("Moving", true);
  });
  run(scene, 2);
  a.setTrigger("Fire");  // Run cannot shoot: the trigger stays set
  run(scene, 2);
  EXPECT_EQ(a.currentState(), "Run");
  a.setBool("Moving", false);
  run(scene, 1);
  EXPECT_EQ(a.currentState(), "Idle");
  run(scene, 1);
  EXPECT_EQ(a.currentState(), "Shoot") << "the waiting trigger fires as soon as it can";
  // Shoot was entered at time 0, so these two frames bring it to 0.25 s and 0.5 s, its full
  // length, and the exit time of 1.0 is met.
  run(scene, 2);
  EXPECT_EQ(a.currentState(), "Idle") << "the shot ended";
  // Idle to Shoot is still open, so a trigger left set would fire on the first of these frames.
  run(scene, 4);
  EXPECT_EQ(a.currentState(), "Idle") << "the trigger was used up, so no second shot";
}

TEST(Animator, AnyStateTransitionsNeverRestartTheStateTheyLeadTo) {
  Scene scene;
  Animator& a = makeAnimator(scene, [](Animator& a) {
    // The condition holds on every frame, since Moving is never set, so the animator itself must
    // refuse to enter Die from Die.
    a.transitions = {{.to = "Die", .conditions = {Condition::isFalse("Moving")}}};
  });
  run(scene, 1);
  EXPECT_EQ(a.currentState(), "Die");
  run(scene, 2);
  EXPECT_EQ(a.currentState(), "Die");
  // Die is entered at time 0 in the first frame; two more make 0.5 of its 1 s. Entering it again
  // would put it back to 0.
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f) << "still the same pass, not entered again each frame";
}

TEST(Animator, NormalizedTimeCountsPassesOfALoopAndStopsAtTheEndOfAClip) {
  struct Case {
    const char* state;
    int frames;
    float expected;
  };
  // A loop's time does not wrap: 1.5 s of Run reads 1.5, one full pass and half of the next. Shoot
  // would read 3 after 1.5 s but stops at 1.
  for (Case c : {Case{"Run", 2, 0.5f}, Case{"Run", 6, 1.5f}, Case{"Shoot", 1, 0.5f}, Case{"Shoot", 6, 1}}) {
    Scene scene;
    Animator& a = makeAnimator(scene, [&](Animator& a) { a.defaultState = c.state; });
    run(scene, c.frames);
    EXPECT_FLOAT_EQ(a.normalizedTime(), c.expected) << c.state << " after " << c.frames;
  }
}

TEST(Animator, PlayRestartsAStateFromTheGivenTimeEvenTheCurrentOne) {
  Scene scene;
  Animator& a = makeAnimator(scene, [](Animator& a) {
    a.states[1].clip.position.keys = {{0, {0, 0}}, {1, {4, 0}}};  // Run slides along x
    a.defaultState = "Run";
  });
  run(scene, 2);
  ASSERT_FLOAT_EQ(a.normalizedTime(), 0.5f);
  a.play("Run");
  EXPECT_EQ(a.currentState(), "Run");
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0);
  expectNear(a.transform().position(), {0, 0}, "the pose follows at once");
  a.play("Run", 0.75f);
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.75f);
  expectNear(a.transform().position(), {3, 0}, "");
  // Shoot tells a share from seconds: 0.5 of its 0.5 s is 0.25 s in, so one more frame ends it
  // exactly.
  a.play("Shoot", 0.5f);
  EXPECT_EQ(a.currentState(), "Shoot");
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
  run(scene, 1);
  EXPECT_FLOAT_EQ(a.normalizedTime(), 1);
}

TEST(Animator, UnknownNamesAreReportedOnceAndChangeNothing) {
  struct Case {
    const char* what;
    Act act;
    const char* named;
  };
  const Case cases[] = {
      {"play", [](Animator& a) { a.play("Fly"); }, "Fly"},
      {"setBool", [](Animator& a) { a.setBool("Flying", true); }, "Flying"},
      {"getFloat", [](Animator& a) { EXPECT_EQ(a.getFloat("Height"), 0); }, "Height"},
      {"setTrigger", [](Animator& a) { a.setTrigger("Jump"); }, "Jump"},
      {"wrong type", [](Animator& a) { a.setFloat("Moving", 1); }, "Moving"},
  };
  for (const Case& c : cases) {
    Scene scene;
    Animator& a = makeAnimator(scene, [](Animator& a) {
      a.transitions = {{.from = "Idle", .to = "Run", .conditions = {Condition::isTrue("Moving")}}};
    });
    run(scene, 1);
    uint64_t before = scene.stateHash();
    testing::internal::CaptureStderr();
    c.act(a);
    c.act(a);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(a.currentState(), "Idle") << c.what;
    EXPECT_FALSE(a.getBool("Moving")) << c.what;
    EXPECT_EQ(scene.stateHash(), before) << c.what << " changed something";
    size_t first = log.find(c.named);
    EXPECT_NE(first, std::string::npos) << c.what << ": " << log;
    // Holds only while the report names the culprit a single time. If the name is missing
    // altogether, first + 1 wraps round to 0 and finds nothing again, so only the check above
    // fails.
    EXPECT_EQ(log.find(c.named, first + 1), std::string::npos) << c.what << " reported twice: " << log;
  }
}

TEST(Animator, MisnamedStatesInTheAuthoringAreReportedAtStart) {
  Scene scene;
  // Capture begins before the animator exists, so reports from the commit and from the first frame
  // are both caught.
  testing::internal::CaptureStderr();
  Animator& a = makeAnimator(scene, [](Animator& a) {
    a.defaultState = "Sleep";
    // No condition holds this transition back, so Idle staying put at the end shows that the
    // unknown target is what stops it.
    a.transitions = {{.from = "Idle", .to = "Sprint"}};
  });
  run(scene, 3);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Sleep"), std::string::npos) << log;
  EXPECT_NE(log.find("Sprint"), std::string::npos) << log;
  EXPECT_EQ(a.currentState(), "") << "an unknown default state leaves the animator idle";
  a.play("Idle");
  run(scene, 1);
  EXPECT_EQ(a.currentState(), "Idle") << "a transition to nowhere is never taken";
}

TEST(Animator, ColourAndSpriteTracksDriveTheSpriteRenderer) {
  Scene scene;
  Animator& a = makeAnimator(scene, [](Animator& a) {
    AnimationClip hurt = clip(1, false);
    hurt.color.keys = {{0, Color{1, 0, 0, 1}}, {1, Color{1, 1, 1, 1}}};
    hurt.sprite = {{0, "Soldier_Hurt"}, {0.5f, "Soldier_Idle"}};
    a.states.push_back({.name = "Hurt", .clip = hurt});
    a.defaultState = "Hurt";
    // Begins on the sprite that the second key names, so the first check sees a real change to
    // Soldier_Hurt.
    a.entity().add<SpriteRenderer>().sprite = "Soldier_Idle";
  });
  auto& sprite = *a.entity().get<SpriteRenderer>();
  run(scene, 1);
  EXPECT_EQ(sprite.sprite, "Soldier_Hurt");
  // Green runs from 0 to 1 over 1 s, so it equals the time: 0.25, then 0.5, where the second
  // sprite key takes over.
  EXPECT_NEAR(sprite.color.g, 0.25f, 1e-5f);
  run(scene, 1);
  EXPECT_EQ(sprite.sprite, "Soldier_Idle");
  EXPECT_NEAR(sprite.color.g, 0.5f, 1e-5f);
}

TEST(Animator, APausedGameHoldsTheStateAndItsTime) {
  Scene scene;
  Animator& a = makeAnimator(scene, [](Animator& a) {
    a.transitions = {{.from = "Idle", .to = "Shoot", .conditions = {Condition::trigger("Fire")}}};
  });
  run(scene, 1);
  scene.clock().setTimeScale(0);
  // Set while paused, it must neither fire in the five frames at zero time scale nor be lost: it
  // fires in the first frame after the clock resumes.
  a.setTrigger("Fire");
  run(scene, 5);
  EXPECT_EQ(a.currentState(), "Idle");
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f);
  scene.clock().setTimeScale(1);
  run(scene, 1);
  EXPECT_EQ(a.currentState(), "Shoot");
}
