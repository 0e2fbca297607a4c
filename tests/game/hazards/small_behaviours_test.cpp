/*
 * Covers two small behaviours: one that removes its entity once the entity or the behaviour is
 * switched off, and one that turns its entity by a fixed angle a frame.
 */
#include <gtest/gtest.h>

#include "game/hazards/rotate.h"
#include "game/hazards/self_destroy.h"
#include "tests/game/hazards/hazard_stage.h"

using namespace game;
using namespace game::testing;

TEST(SelfDestroy, GoesWhenItsEntityOrItselfIsSwitchedOff) {
  enum class Off { Nothing, Entity, Behaviour };
  struct Case {
    const char* name;
    Off off;
    bool gone;
  };
  const Case cases[] = {
      {"left on", Off::Nothing, false},
      {"entity switched off", Off::Entity, true},
      {"behaviour switched off", Off::Behaviour, true},
  };
  for (const Case& c : cases) {
    HazardStage s;
    SelfDestroy& d = s.hazard<SelfDestroy>({});
    s.start();
    s.frames(1);
    if (c.off == Off::Entity) s.hazardEntity.get()->setActive(false);
    if (c.off == Off::Behaviour) d.setEnabled(false);
    // The removal is looked for a frame after the switch, by way of the entity's Ref, since `d`
    // may be gone by then.
    s.frames(1);
    EXPECT_EQ(!s.hazardEntity.get(), c.gone) << c.name;
  }
}

TEST(Rotate, TurnsAFixedStepEachFrameSoItsSpinFollowsTheFrameRate) {
  struct Case {
    int fps;
    float degreesPerSecond;
  };
  for (const Case& c : {Case{60, 3000}, Case{30, 1500}}) {
    HazardStage s;
    s.hazard<Rotate>({});
    // A start other than 0 shows that the steps add to the angle already there.
    s.hazardEntity.get()->transform().setRotation(10);
    s.start();
    s.frames(c.fps, 1.0f / static_cast<float>(c.fps));
    // Both rates come to 50 degrees a frame: 3000 / 60 and 1500 / 30. The local rotation is not
    // wrapped, so 60 frames read 3010.
    EXPECT_NEAR(s.hazardEntity.get()->transform().localRotation(), 10 + c.degreesPerSecond, 1e-3f) << c.fps;
  }
}
