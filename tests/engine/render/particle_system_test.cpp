/*
 * Runs particle systems in a bare scene and checks emission counts, lifetimes, motion, play state
 * and what RenderView shows of them. Nearly every test goes through makeSystem, which switches off
 * the steady emission and the start speed and gives long lifetimes, so that a case only sets what
 * it is about, and then steps the scene in quarter seconds. The expected numbers share one timing
 * rule: a particle emitted in a frame has age 0 at the end of that frame and first ages and moves
 * in the next. After n frames, a particle from the first one is therefore (n - 1) * 0.25 seconds
 * old.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_view.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.25f;  // a binary fraction, so summed frame times stay exact

// A system that emits nothing by itself and whose particles outlive the test unless a case says otherwise.
ParticleSystem& makeSystem(Scene& scene, const std::function<void(ParticleSystem&)>& setup, Vec2 at = {},
                           float rotation = 0) {
  // The setup has to run before the commit, because the commit wakes the system: with playOnAwake
  // it is emitting before any tick has run. The returned reference is good only as long as the
  // scene keeps the entity.
  Entity& e = scene.create("Emitter", at, rotation);
  auto& ps = e.add<ParticleSystem>();
  ps.emissionRate = 0;
  ps.startLifetime = {100, 100};
  ps.startSpeed = {0, 0};
  setup(ps);
  scene.commit(e);
  return ps;
}

void run(Scene& scene, int frames) {
  for (int i = 0; i < frames; ++i) scene.tick(kFrame);
}

}  // namespace

TEST(ParticleSystem, BurstsAndRateEmitTheAuthoredCounts) {
  struct Case {
    const char* what;
    std::function<void(ParticleSystem&)> setup;
    int frames;
    int expected;
  };
  // A frame covers its start time but not its end time: a burst at 0.5 is still waiting after two
  // frames, when the clock stands at 0.5, and fires in the third. A rate of 6 gives 1.5 particles
  // a frame, so four frames must give 6; dropping the fraction each time would give 4.
  const std::vector<Case> cases{
      {"a burst at the start fires on the first frame",
       [](ParticleSystem& p) {
         p.bursts = {{0, 10}};
       },
       1, 10},
      {"a later burst waits for its time",
       [](ParticleSystem& p) {
         p.bursts = {{0, 5}, {0.5f, 7}};
       },
       2, 5},
      {"and then fires",
       [](ParticleSystem& p) {
         p.bursts = {{0, 5}, {0.5f, 7}};
       },
       3, 12},
      {"a looping cycle fires its bursts every cycle",
       [](ParticleSystem& p) {
         // A cycle is four frames long, so ten frames start one in frames 1, 5 and 9: three bursts
         // of 3.
         p.duration = 1;
         p.bursts = {{0, 3}};
       },
       10, 9},
      {"a single cycle fires them once",
       [](ParticleSystem& p) {
         p.duration = 1;
         p.looping = false;
         p.bursts = {{0, 3}};
       },
       10, 3},
      {"maxParticles caps a burst",
       [](ParticleSystem& p) {
         // All ten are due at once and only four fit; the other six are dropped, not put off to a
         // later frame.
         p.maxParticles = 4;
         p.bursts = {{0, 10}};
       },
       3, 4},
      {"a steady rate per second", [](ParticleSystem& p) { p.emissionRate = 8; }, 4, 8},
      {"fractions of a particle carry over", [](ParticleSystem& p) { p.emissionRate = 6; }, 4, 6},
      {"rate and bursts add up",
       [](ParticleSystem& p) {
         // Two frames at rate 4 give 2 particles, and the burst at 0.25 adds 2 in the second
         // frame.
         p.emissionRate = 4;
         p.bursts = {{0.25f, 2}};
       },
       2, 4},
  };
  for (const Case& c : cases) {
    Scene scene;
    ParticleSystem& ps = makeSystem(scene, c.setup);
    run(scene, c.frames);
    EXPECT_EQ(ps.particleCount(), c.expected) << c.what;
  }
}

TEST(ParticleSystem, EachParticleDiesWhenItsOwnLifetimeIsUp) {
  Scene scene(3);
  ParticleSystem& ps = makeSystem(scene, [](ParticleSystem& p) {
    p.bursts = {{0, 50}};
    p.startLifetime = {0.3f, 1.7f};
  });
  run(scene, 1);
  ASSERT_EQ(ps.particleCount(), 50);
  // Read while all 50 are still alive at age 0. Particles that die leave the list, so the drawn
  // lifetimes could not be collected later.
  std::vector<float> lifetimes;
  for (const Particle& p : ps.particles()) lifetimes.push_back(p.lifetime);
  EXPECT_NE(lifetimes.front(), lifetimes.back()) << "lifetimes are drawn from the range";
  // Frame 9 brings the age to 2 seconds, beyond the longest possible lifetime of 1.7, so the list
  // must be empty after the loop.
  for (int frame = 2; frame <= 9; ++frame) {
    run(scene, 1);
    float age = (frame - 1) * kFrame;
    int alive = 0;
    // A particle whose lifetime equals its age counts as dead, matching the strict comparison on
    // the survivors below.
    for (float lifetime : lifetimes) alive += lifetime > age ? 1 : 0;
    EXPECT_EQ(ps.particleCount(), alive) << "age " << age;
    for (const Particle& p : ps.particles()) EXPECT_LT(p.age, p.lifetime);
  }
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystem, StopEndsEmissionAndClearRemovesTheLiveParticles) {
  struct Case {
    bool clear;
    int countAfterStop;
    bool playingAfterStop;
  };
  for (Case c : {Case{false, 4, true}, Case{true, 0, false}}) {
    Scene scene;
    ParticleSystem& ps = makeSystem(scene, [](ParticleSystem& p) {
      p.emissionRate = 4;
      p.startLifetime = {1, 1};
    });
    // Rate 4 gives one particle a frame. The oldest is at most 0.75 seconds old after four frames,
    // so none has reached its lifetime of 1 yet.
    run(scene, 4);
    ASSERT_EQ(ps.particleCount(), 4);
    ps.stop(c.clear);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_EQ(ps.particleCount(), c.countAfterStop) << "clear " << c.clear;
    EXPECT_EQ(ps.isPlaying(), c.playingAfterStop) << "clear " << c.clear;
    // Two seconds is twice the lifetime, so whatever was left flying by a stop without clear is
    // gone, and anything still alive would have been emitted after the stop.
    run(scene, 8);
    EXPECT_EQ(ps.particleCount(), 0) << "no new particles once stopped";
    EXPECT_FALSE(ps.isPlaying());
  }
}

TEST(ParticleSystem, IsPlayingLastsUntilTheLastParticleOfAFinishedCycleDies) {
  Scene scene;
  ParticleSystem& ps = makeSystem(scene, [](ParticleSystem& p) {
    p.looping = false;
    p.duration = 0.5f;
    p.bursts = {{0, 2}};
    p.startLifetime = {1, 1};
  });
  EXPECT_TRUE(ps.isEmitting()) << "playOnAwake";
  // Two frames bring the clock to 0.5, the whole duration.
  run(scene, 2);
  EXPECT_FALSE(ps.isEmitting()) << "the cycle ended";
  EXPECT_TRUE(ps.isPlaying()) << "its particles are still flying";
  // The burst came in frame 1, so its particles reach age 1, their lifetime, in frame 5.
  run(scene, 3);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());

  // The burst sits at time 0, so it can only fire again if play() takes the clock back to the
  // start.
  ps.play();
  EXPECT_TRUE(ps.isPlaying());
  run(scene, 1);
  EXPECT_EQ(ps.particleCount(), 2) << "playing again starts the cycle over, bursts included";
}

TEST(ParticleSystem, WithoutPlayOnAwakeNothingHappensUntilPlay) {
  Scene scene;
  ParticleSystem& ps = makeSystem(scene, [](ParticleSystem& p) {
    p.playOnAwake = false;
    p.bursts = {{0, 5}};
  });
  // Three frames pass the time of the burst; it must wait for play() and not be lost.
  run(scene, 3);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);
  ps.play();
  run(scene, 1);
  EXPECT_EQ(ps.particleCount(), 5);
}

TEST(ParticleSystem, APausedGameFreezesEveryParticle) {
  Scene scene;
  ParticleSystem& ps = makeSystem(scene, [](ParticleSystem& p) {
    p.emissionRate = 8;
    p.startSpeed = {1, 3};
    p.startLifetime = {2, 2};
  });
  run(scene, 3);
  // A copy, so that the later frames cannot change what is compared against.
  std::vector<Particle> before = ps.particles();
  float timeBefore = ps.time();
  scene.clock().setTimeScale(0);
  run(scene, 10);
  ASSERT_EQ(ps.particles().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(ps.particles()[i].position, before[i].position);
    EXPECT_EQ(ps.particles()[i].age, before[i].age);
  }
  EXPECT_EQ(ps.time(), timeBefore);
  scene.clock().setTimeScale(1);
  run(scene, 1);
  // Rate 8 gives two particles a frame. Exactly two more means that the ten frozen frames left no
  // emission to catch up on. With a lifetime of 2 seconds none has died by now.
  EXPECT_EQ(ps.particleCount(), static_cast<int>(before.size()) + 2) << "and it carries on when resumed";
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
  auto simulate = [](uint64_t seed) {
    Scene scene(seed);
    ParticleSystem& ps = makeSystem(
        scene,
        [](ParticleSystem& p) {
          p.emissionRate = 30;
          p.bursts = {{0.5f, 12}};
          p.startSpeed = {1, 6};
          p.startLifetime = {0.5f, 2};
          p.startSize = {0.1f, 0.4f};
          p.startRotation = {0, 360};
          p.shape.angle = 40;
          p.drag = 0.5f;
        },
        {1, 2}, 15);
    // Three seconds is longer than the longest lifetime of 2, so the comparison covers particles
    // that have died as well as new ones.
    run(scene, 12);
    // The pair takes a copy of the particles, since the scene and the system go away when the
    // lambda returns.
    return std::pair{ps.particles(), scene.stateHash()};
  };
  auto [first, firstHash] = simulate(99);
  auto [second, secondHash] = simulate(99);
  auto [other, otherHash] = simulate(100);
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(first.size(), second.size());
  // Compared index by index, so the order of the list has to repeat along with the values.
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].position, second[i].position) << i;
    EXPECT_EQ(first[i].velocity, second[i].velocity) << i;
    EXPECT_EQ(first[i].size, second[i].size) << i;
    EXPECT_EQ(first[i].rotation, second[i].rotation) << i;
  }
  EXPECT_EQ(firstHash, secondHash);
  EXPECT_NE(firstHash, otherHash) << "another seed, other particles";
}

TEST(ParticleSystem, ShapesAimAndPlaceTheParticles) {
  // The seed is fixed, so the random spread and the mean checked below do not vary from run to
  // run.
  Scene scene(11);
  // Up is turned 30 degrees, so the cone centres on 120 degrees from +x.
  ParticleSystem& cone = makeSystem(
      scene,
      [](ParticleSystem& p) {
        p.worldSpace = true;
        p.bursts = {{0, 200}};
        // The cap has to be at least as large as the burst, or there would be fewer samples than
        // the checks below expect.
        p.maxParticles = 200;
        p.startSpeed = {2, 2};
        p.shape.angle = 20;
      },
      {5, 5}, 30);
  ParticleSystem& ring = makeSystem(scene,
                                    [](ParticleSystem& p) {
                                      p.bursts = {{0, 200}};
                                      p.maxParticles = 200;
                                      p.startSpeed = {1, 1};
                                      p.shape.kind = ParticleShape::Kind::Circle;
                                      p.shape.radius = 2;
                                    },
                                    {-5, 0});
  run(scene, 1);
  int left = 0, right = 0;
  for (const Particle& p : cone.particles()) {
    // The cone spans 100 to 140 degrees, away from where an angle wraps round, so a plain
    // difference will do.
    float off = angleOf(p.velocity) - 120;
    EXPECT_LE(std::fabs(off), 20.001f);
    EXPECT_NEAR(p.velocity.length(), 2, 1e-4f);
    EXPECT_EQ(p.position, (Vec2{5, 5})) << "a cone emits from the entity itself";
    // Spread evenly over 40 degrees, each outer quarter would get about 50 of the 200 particles;
    // asking for more than 10 leaves ample room for chance.
    if (off < -10) ++left;
    if (off > 10) ++right;
  }
  EXPECT_GT(left, 10) << "the spread covers both sides";
  EXPECT_GT(right, 10);
  float farthest = 0, sum = 0;
  for (const Particle& p : ring.particles()) {
    float r = p.position.length();  // local space: relative to the entity
    farthest = std::fmax(farthest, r);
    sum += r;
    EXPECT_LE(r, 2.0001f);
    // Close to the centre the direction from it is mostly rounding error, so it is not compared
    // there.
    if (r > 1e-3f) {
      EXPECT_NEAR(cross(p.position, p.velocity), 0, 1e-3f) << "flies straight out";
    }
    // The cross product only shows that the two are in line; this tells outwards from inwards.
    EXPECT_GE(dot(p.position, p.velocity), 0);
  }
  EXPECT_GT(farthest, 1.8f) << "the disc is filled out to its edge";
  // Evenly over the area, the mean distance from the centre is two thirds of the radius (not a half).
  EXPECT_NEAR(sum / ring.particleCount(), 2 * 2.0f / 3, 0.1f);
}

TEST(ParticleSystem, WorldSpaceParticlesStayBehindWhenTheEntityMovesOrTurns) {
  struct Case {
    bool worldSpace;
    Vec2 position;
    float rotation;
  };
  // Emitted with a 10 degree spin from an entity turned 30; then the entity moves and turns to 50.
  for (Case c : {Case{true, {0, 0}, 40}, Case{false, {5, 0}, 60}}) {
    Scene scene;
    ParticleSystem& ps = makeSystem(
        scene,
        [&](ParticleSystem& p) {
          p.worldSpace = c.worldSpace;
          p.bursts = {{0, 1}};
          p.startRotation = {10, 10};
        },
        {}, 30);
    run(scene, 1);
    ps.transform().setPosition({5, 0});
    ps.transform().setRotation(50);
    run(scene, 1);
    ASSERT_EQ(ps.particleCount(), 1);
    // Read through the view because ps.particles() holds local positions for a local system, not
    // the place where they are drawn.
    RenderView view(scene);
    ASSERT_EQ(view.particles().size(), 1u);
    EXPECT_NEAR(view.particles()[0].position.x, c.position.x, 1e-5f) << "world space " << c.worldSpace;
    EXPECT_NEAR(view.particles()[0].position.y, c.position.y, 1e-5f) << "world space " << c.worldSpace;
    EXPECT_NEAR(view.particles()[0].rotation, c.rotation, 1e-4f) << "world space " << c.worldSpace;
  }
}

TEST(ParticleSystem, DragSlowsAndColourBlendsOverTheLifetime) {
  Scene scene;
  ParticleSystem& ps = makeSystem(scene, [](ParticleSystem& p) {
    p.bursts = {{0, 1}};
    p.shape.angle = 0;
    p.startSpeed = {10, 10};
    p.drag = 2;
    p.startLifetime = {2, 2};
    p.startColor = Color{0, 0, 0, 1};
    p.endColor = Color{1, 1, 1, 0};
  });
  // One frame emits and four move, so the age is 1. Four steps that each keep exp(-2 * 0.25) of
  // the speed multiply to exp(-2), and half of the 2 second lifetime puts the colour halfway.
  run(scene, 5);
  ASSERT_EQ(ps.particleCount(), 1);
  const Particle& p = ps.particles()[0];
  EXPECT_FLOAT_EQ(p.age, 1);
  EXPECT_NEAR(p.velocity.y, 10 * std::exp(-2.0f), 1e-4f);
  EXPECT_NEAR(p.velocity.x, 0, 1e-5f);
  EXPECT_NEAR(p.color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
  EXPECT_GT(p.position.y, 0);
  EXPECT_LT(p.position.y, 10 * 1.0f) << "slower than without drag";
}

TEST(ParticleSystem, ANewDragOrFrameTimeSlowsByItsOwnShare) {
  struct Change {
    const char* what;
    float drag;
    float frame;
  };
  // The three frames before the change keep exp(-0.5) of the speed each. Every case has a drag
  // times frame other than 0.5, such as 3 * 0.5 = 1.5 for the last, so a factor left over from the
  // earlier frames would show. A new case should keep to that.
  for (const Change& c : {Change{"drag off", 0, kFrame}, Change{"drag halved", 1, kFrame},
                          Change{"shorter frame", 2, kFrame / 2}, Change{"both", 3, kFrame * 2}}) {
    Scene scene;
    ParticleSystem& ps = makeSystem(scene, [](ParticleSystem& p) {
      p.bursts = {{0, 1}};
      p.shape.angle = 0;
      p.startSpeed = {10, 10};
      p.drag = 2;
    });
    run(scene, 3);
    ASSERT_EQ(ps.particleCount(), 1) << c.what;
    const float before = ps.particles()[0].velocity.y;
    ps.drag = c.drag;
    scene.tick(c.frame);
    const float kept = c.drag > 0 ? std::exp(-c.drag * c.frame) : 1;
    EXPECT_FLOAT_EQ(ps.particles()[0].velocity.y, before * kept) << c.what;
  }
}

TEST(ParticleSystem, GoesWithItsEntity) {
  Scene scene;
  ParticleSystem& ps = makeSystem(scene, [](ParticleSystem& p) { p.bursts = {{0, 5}}; });
  Ref<ParticleSystem> ref(ps);
  run(scene, 1);
  ASSERT_EQ(RenderView(scene).batches().size(), 1u);
  scene.destroy(ps.self());
  // The destroyed entity is gone after the next tick, and with it what the view draws for it.
  run(scene, 1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(RenderView(scene).batches().empty());
  EXPECT_TRUE(RenderView(scene).particles().empty());
}

TEST(ParticleSystem, DisablingClearsAndReenablingPlaysAgain) {
  Scene scene;
  ParticleSystem& ps = makeSystem(scene, [](ParticleSystem& p) { p.bursts = {{0, 5}}; });
  run(scene, 1);
  ASSERT_EQ(ps.particleCount(), 5);
  // No frame is run before the checks: switching the entity off must clear the particles at once.
  ps.entity().setActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  ps.entity().setActive(true);
  run(scene, 1);
  // Five and not ten: the cycle starts over with its burst and nothing of the first run comes
  // back.
  EXPECT_EQ(ps.particleCount(), 5);
}
