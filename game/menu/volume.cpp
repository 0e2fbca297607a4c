/*
 * Turns slider values into mixer decibels and keeps them as whole percents. A change goes to the
 * mixer first, when there is one, then to the stored preference. Reading divides the percent by
 * 100, so a volume put back later can differ from the one set by up to half a percent.
 */
#include "game/menu/volume.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "game/services/preference_access.h"

namespace game {

namespace {
int32_t toPercent(float value) {
  if (!(value > 0)) return 0;  // NaN too
  // Capping before the conversion keeps huge values in range; 0.456 is kept as 46.
  return static_cast<int32_t>(std::lround(std::min(value, 1.0f) * 100));
}

void setVolume(engine::Scene& scene, engine::AudioMixer* mixer, const char* parameter,
               const StoredNumber& kept, float value) {
  if (mixer) mixer->setFloat(parameter, sliderToDecibels(value));
  kept.write(scene, toPercent(value));
}
}  // namespace

float sliderToDecibels(float value) {
  if (!(value > 0)) return kSliderFloorDb;
  // Half the slider gives about -6 dB, and 0.01, the smallest nonzero kept value, gives -40, still
  // above the floor.
  return std::clamp(20 * std::log10(value), kSliderFloorDb, kSliderCeilingDb);
}

void setMusicVolume(engine::Scene& scene, engine::AudioMixer* mixer, float value) {
  setVolume(scene, mixer, kMusicVolumeParameter, kStoredMusicVolume, value);
}

void setSfxVolume(engine::Scene& scene, engine::AudioMixer* mixer, float value) {
  setVolume(scene, mixer, kSfxVolumeParameter, kStoredSfxVolume, value);
}

float keptMusicVolume(const engine::Scene& scene) {
  return static_cast<float>(kStoredMusicVolume.read(scene)) / 100.0f;
}

float keptSfxVolume(const engine::Scene& scene) {
  return static_cast<float>(kStoredSfxVolume.read(scene)) / 100.0f;
}

void applyKeptVolumes(engine::Scene& scene, engine::AudioMixer& mixer) {
  mixer.setFloat(kMusicVolumeParameter, sliderToDecibels(keptMusicVolume(scene)));
  mixer.setFloat(kSfxVolumeParameter, sliderToDecibels(keptSfxVolume(scene)));
}

}  // namespace game
