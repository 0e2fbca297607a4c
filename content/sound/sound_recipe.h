#pragma once

#include <string_view>
#include <vector>

#include "content/sound/synth/signal.h"

namespace content {

/// How loud a sound is made, relative to the others.
enum class SoundFamily {
  Effect,     // shots, hits, voices, explosions
  Loop,       // sustained effects (beam, flame, rotor): continuous, so a lower peak sounds as loud
  Footstep,   // heard constantly, so it sits low
  Interface,  // menu clicks
  Jingle,     // short musical stings
  Music,
};

float familyPeakDb(SoundFamily family);

/// How one sound is made. A loop's recipe returns a seamless loop; a one-shot's may leave its edges to the
/// catalog, which fades every one-shot in and out.
struct SoundRecipe {
  std::string_view id;
  SoundFamily family = SoundFamily::Effect;
  synth::Samples (*make)() = nullptr;
  bool loop = false;
};

std::vector<SoundRecipe> weaponRecipes();
std::vector<SoundRecipe> impactRecipes();
std::vector<SoundRecipe> playerRecipes();
std::vector<SoundRecipe> enemyRecipes();
std::vector<SoundRecipe> hazardRecipes();
std::vector<SoundRecipe> pickupRecipes();
std::vector<SoundRecipe> blackMarketRecipes();
std::vector<SoundRecipe> interfaceRecipes();
std::vector<SoundRecipe> musicRecipes();

}  // namespace content
