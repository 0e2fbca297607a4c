/*
 * Passes playback calls to the scene's AudioMixer and keeps only the id of the main voice.
 * Starting a sound goes through system(), while stopping, pausing and querying go through
 * findSystem() and treat a null mixer as nothing to act on. Disabling the source ends all its
 * voices.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/scene.h"

namespace engine {

void AudioSource::play() {
  if (!isActiveAndEnabled()) return;
  AudioMixer& mixer = scene().system<AudioMixer>();
  // The old voice ends before the clip is looked at, so play() with no clip still silences the
  // main voice.
  mixer.stop(mainVoice_);
  mainVoice_ = {};
  // A clip that failed to load was reported where it was looked up; here it is simply silence.
  if (clip) mainVoice_ = mixer.playFor(*this, clip, false, 1);
}

void AudioSource::playOneShot(ClipPtr shot, float volumeScale) {
  if (!isActiveAndEnabled() || !shot) return;
  scene().system<AudioMixer>().playFor(*this, std::move(shot), true, volumeScale);
}

void AudioSource::stop() {
  mainVoice_ = {};
  if (AudioMixer* mixer = scene().findSystem<AudioMixer>()) mixer->stopAllOf(*this);
}

bool AudioSource::isPlaying() const {
  const AudioMixer* mixer = scene().findSystem<AudioMixer>();
  return mixer && mixer->isSounding(*this);
}

void AudioSource::pause() {
  if (AudioMixer* mixer = scene().findSystem<AudioMixer>()) mixer->setPausedAllOf(*this, true);
}

void AudioSource::unpause() {
  if (AudioMixer* mixer = scene().findSystem<AudioMixer>()) mixer->setPausedAllOf(*this, false);
}

bool AudioSource::isPaused() const {
  const AudioMixer* mixer = scene().findSystem<AudioMixer>();
  return mixer && mixer->hasVoices(*this) && !mixer->isSounding(*this);
}

float AudioSource::time() const {
  const AudioMixer* mixer = scene().findSystem<AudioMixer>();
  return mixer ? static_cast<float>(mixer->timeOf(mainVoice_)) : 0.0f;
}

void AudioSource::onEnable() {
  // Nothing here resets awoken_, so re-enabling the source does not start the clip again.
  if (awoken_) return;
  awoken_ = true;
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace engine
