/*
 * Checks a pit that heals the player in steps while he is inside its circle, and that burns out
 * when its lifetime ends. PitStage sets up the pit before start() and keeps a Ref to it, so a test
 * can move it, change its timer or see it vanish. Times are counted in frames of 0.02 s, so 25
 * frames make one healing interval.
 */
#include <gtest/gtest.h>

#include "game/hazards/fire_pit.h"
#include "tests/game/hazards/hazard_stage.h"

using namespace game;
using namespace game::testing;

namespace {

struct PitStage : HazardStage {
  engine::Ref<FirePit> pit;

  // Heals 5 every 0.5 s within 2 units. The default lifetime of 100 s outlasts the healing tests,
  // so the pit cannot burn out during them.
  explicit PitStage(engine::Vec2 at, float lifetime = 100) {
    FirePit& p = hazard<FirePit>(at);
    p.healthincreaserate = 0.5f;
    p.Healthamount = 5;
    p.EffectRadius = 2;
    p.EffectTime = lifetime;
    p.Health = bar();
    pit = p;
    start();
  }
  void setHealth(int32_t health, int32_t max) {
    mover().Health = health;
    mover().maxhealth = max;
  }
};

}  // namespace

TEST(FirePit, HealsThePlayerInsideAtItsPaceWhileBelowFullHealth) {
  struct Case {
    const char* name;
    engine::Vec2 at;
    int32_t health, max;
    int32_t after;  // after 1 s: heals at the first frame and half a second later
  };
  const Case cases[] = {
      {"hurt, inside", {1, 0}, 50, 100, 60},
      {"at full health", {1, 0}, 100, 100, 100},
      {"the last heal below full health may pass it by less than one heal", {1, 0}, 98, 100, 103},
      {"hurt, outside the circle", {4, 0}, 50, 100, 50},
  };
  for (const Case& c : cases) {
    PitStage s(c.at);
    s.frames(1);
    s.setHealth(c.health, c.max);
    // The frame above may already have used up a tick; zero makes the next heal due at once. From
    // 50 that gives 55 on the first frame and 60 half a second later, while 98 goes to 103 and
    // then stops.
    s.pit.get()->nexthealthincreaserate = 0;
    s.frames(50);
    EXPECT_EQ(s.mover().Health, c.after) << c.name;
  }
}

TEST(FirePit, ThePaceRunsOnAtFullHealthAndRestartsWhenThePlayerStepsBackIn) {
  PitStage s({1, 0});
  s.setHealth(100, 100);
  s.frames(5);  // a tick passed at full health
  s.mover().Health = 90;
  s.frames(5);
  EXPECT_EQ(s.mover().Health, 90) << "the hurt waits for the next tick";
  s.frames(20);
  EXPECT_EQ(s.mover().Health, 95);
  // Out of range for one frame, then back. The next regular tick is still many frames off, so the
  // heal to 100 shows that the pace restarted.
  s.hazardEntity.get()->transform().setPosition({10, 0});
  s.frames(1);
  s.hazardEntity.get()->transform().setPosition({1, 0});
  s.frames(1);
  EXPECT_EQ(s.mover().Health, 100) << "stepping back in heals at once";
}

TEST(FirePit, ItsBarRunsFromFullToEmptyOverItsLifetimeThenItBurnsOut) {
  struct Case {
    int frames;
    float fill;
    bool alive;
  };
  // A lifetime of 1 s at 0.02 s a frame; the bar shows what was left when the frame began.
  const Case cases[] = {{1, 1, true}, {26, 0.5f, true}, {49, 0.04f, true}, {53, 0, false}};
  for (const Case& c : cases) {
    PitStage s({10, 0}, 1);
    // Taken before the frames run, because the bar is an entity of its own and is still read after
    // the pit is gone.
    engine::Ref<engine::UiImage> bar = s.pit.get()->Health;
    s.frames(c.frames);
    // Frame n shows 1 - 0.02 * (n - 1): frame 26 gives 0.5 and frame 49 gives 0.04.
    EXPECT_NEAR(bar.get()->fillAmount(), c.fill, 1e-4f) << c.frames << " frames";
    EXPECT_EQ(s.pit.get() != nullptr, c.alive) << c.frames << " frames";
  }
}
