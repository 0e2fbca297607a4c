#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/particle_system.h"

using namespace engine;

// Frame times that are not binary fractions leave the last slice of a cycle below what a float can add to
// the cycle's clock; emission must still get past it and on to the cycle's end.
TEST(ParticleCycle, CyclesEndWhateverTheFrameLength) {
  struct Case {
    float duration, frame;
    bool looping;
  };
  const Case cases[] = {{0.3f, 1 / 60.0f, false}, {0.3f, 1 / 60.0f, true},   {1, 0.02f, false},
                        {1, 0.02f, true},         {0.05f, 1 / 60.0f, false}, {0.7f, 1 / 30.0f, true}};
  for (const Case& c : cases) {
    Scene scene;
    Entity& e = scene.create("Emitter");
    auto& ps = e.add<ParticleSystem>();
    ps.duration = c.duration;
    ps.looping = c.looping;
    ps.emissionRate = 0;
    ps.bursts = {{0, 1}};
    ps.startLifetime = {100, 100};
    ps.startSpeed = {0, 0};
    scene.commit(e);
    int frames = static_cast<int>(3.5f * c.duration / c.frame);
    for (int i = 0; i < frames; ++i) scene.tick(c.frame);
    EXPECT_EQ(ps.isEmitting(), c.looping) << c.duration << " " << c.frame;
    EXPECT_EQ(ps.particleCount(), c.looping ? 4 : 1) << c.duration << " " << c.frame;
  }
}
