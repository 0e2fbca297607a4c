#pragma once

// The test stage with what the player's hits and death need: the camera's shake state and "Fire" flag, a
// damage flash, an end screen, a death mark that counts its copies, and a soldier of exactly 100 health.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "tests/game/stage_fixture.h"

namespace game::testing {

inline engine::ClipPtr testClip(const char* name, int samples = 44100) {
  return engine::AudioClip::make(name, std::vector<float>(static_cast<size_t>(samples), 0.1f));
}

class VitalsStage : public StageFixture {
 public:
  engine::EntityRef damageEffect, endScreen;
  int deathMarks = 0;
  engine::Vec2 deathMarkAt{};
  float deathMarkRotation = 0;

  VitalsStage() {
    character.bonusHealth = 0;
    engine::Animator& cam = *shake.get();
    cam.states.push_back({"idle"});
    cam.states.push_back({"camera shack on shoot"});
    cam.defaultState = "idle";
    for (const char* flag : {"Fire", "Auto", "Single"})
      cam.parameters.push_back({flag, engine::AnimatorParameter::Type::Bool});

    templates.add("Die mark", [this](engine::Entity& e) {
      ++deathMarks;
      deathMarkAt = e.transform().position();
      deathMarkRotation = e.transform().rotation();
    });
    damageEffect = extra("damage flash").ref();
    endScreen = extra("end screen").ref();
    endScreen.get()->setActive(false);

    PlayerMovement& p = mover();
    p.Health = 100;
    p.DamageEffect = damageEffect;
    p.endScreen = endScreen;
    p.DiePrefab = "Die mark";
  }

  int voices() { return scene.system<engine::AudioMixer>().activeVoices(); }
};

}  // namespace game::testing
