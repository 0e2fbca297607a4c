#pragma once

namespace engine {
class AudioMixer;
class Scene;
}  // namespace engine

namespace game {

/// The exposed mixer parameters the settings sliders set.
inline constexpr const char* kMusicVolumeParameter = "MusicHandler";
inline constexpr const char* kSfxVolumeParameter = "SfxHandler";
/// The quietest a slider goes (its 0 included) and the loudest (its 1 and beyond).
inline constexpr float kSliderFloorDb = -50;
inline constexpr float kSliderCeilingDb = 0;

/// A linear slider value to the mixer's decibels: 20 log10(value), clamped to [-50, 0]. 0 (minus infinity)
/// and NaN give -50.
float sliderToDecibels(float value);

/// Sets the music (or effects) volume from a slider value, on the mixer when there is one, and keeps the
/// value across runs.
void setMusicVolume(engine::Scene& scene, engine::AudioMixer* mixer, float value);
void setSfxVolume(engine::Scene& scene, engine::AudioMixer* mixer, float value);
/// The kept slider values, 0 to 1 (1 on the first run).
float keptMusicVolume(const engine::Scene& scene);
float keptSfxVolume(const engine::Scene& scene);
/// Puts both kept volumes on the mixer: every scene starts with what the player chose.
void applyKeptVolumes(engine::Scene& scene, engine::AudioMixer& mixer);

}  // namespace game
