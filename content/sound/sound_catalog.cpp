#include <cassert>
#include <set>

#include "content/sound/generated_sound.h"
#include "content/sound/sound_recipe.h"

namespace content {

float familyPeakDb(SoundFamily family) {
  switch (family) {
    case SoundFamily::Effect:
      return -3;
    case SoundFamily::Loop:
      return -6;
    case SoundFamily::Footstep:
      return -9;
    case SoundFamily::Interface:
      return -6;
    case SoundFamily::Jingle:
      return -5;
    case SoundFamily::Music:
      return -9;
  }
  return -3;
}

namespace {

std::vector<SoundRecipe> allRecipes() {
  std::vector<SoundRecipe> all;
  for (auto family : {weaponRecipes, impactRecipes, playerRecipes, enemyRecipes, hazardRecipes, pickupRecipes,
                      blackMarketRecipes, interfaceRecipes, musicRecipes}) {
    for (const SoundRecipe& recipe : family()) all.push_back(recipe);
  }
  return all;
}

// A steady tone that reaches the family's peak is far louder to the ear than a crack that reaches the same
// peak, so a sound is also held this far under the peak in its loudest 50 ms.
constexpr float kLoudnessBelowPeakDb = 5;

// Short enough to keep a shot's crack, long enough that the first sample is not a step.
constexpr float kFadeInSeconds = 0.0015f;
constexpr float kFadeOutSeconds = 0.012f;

}  // namespace

std::vector<GeneratedSound> generateSounds() {
  std::vector<GeneratedSound> sounds;
  for (const SoundRecipe& recipe : allRecipes()) {
    synth::Samples samples = recipe.make();
    synth::removeMean(samples);
    if (!recipe.loop) {
      synth::fadeIn(samples, kFadeInSeconds);
      synth::fadeOut(samples, kFadeOutSeconds);
    }
    synth::scaleToPeak(samples, synth::dbToGain(familyPeakDb(recipe.family)));
    const float ceiling = synth::dbToGain(familyPeakDb(recipe.family) - kLoudnessBelowPeakDb);
    const float loudest = synth::loudestOf(samples);
    if (loudest > ceiling) {
      for (float& s : samples) s *= ceiling / loudest;
    }
    sounds.push_back({.id = std::string(recipe.id),
                      .samples = std::move(samples),
                      .sampleRate = synth::kSampleRate,
                      .loop = recipe.loop});
  }
  return sounds;
}

std::vector<std::string> soundIds() {
  std::vector<std::string> ids;
  for (const SoundRecipe& recipe : allRecipes()) ids.emplace_back(recipe.id);
  assert(std::set<std::string>(ids.begin(), ids.end()).size() == ids.size() && "a sound id used twice");
  return ids;
}

}  // namespace content
