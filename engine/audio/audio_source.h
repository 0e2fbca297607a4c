#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer_groups.h"
#include "engine/audio/voice_id.h"
#include "engine/core/behaviour.h"

namespace engine {

/// Plays clips from an entity through the scene's AudioMixer. Its main voice (play/stop) follows the
/// authored fields below at every render, so turning pitch or volume on a playing source is heard at once;
/// one-shots overlap it and each other. Every voice ends when the source is disabled or destroyed, and
/// plays on when the entity is kept across scenes.
class AudioSource : public Behaviour {
 public:
  ClipPtr clip;
  /// 0..1 (clamped when mixed).
  float volume = 1;
  /// Playback speed: 2 is an octave up and half as long; slow motion lowers it.
  float pitch = 1;
  bool loop = false;
  /// Starts the clip when the source first becomes active and enabled.
  bool playOnAwake = false;
  /// Mixer group, read when a voice starts.
  std::string group = std::string(MixerGroups::kSfx);
  /// Silent but still moving on, so unmuting picks up where the sound has got to.
  bool mute = false;

  /// Restarts the main voice from the beginning of `clip` (nothing with no clip). Does nothing while the
  /// source is disabled or its entity inactive.
  void play();
  /// An extra voice of `shot` that overlaps whatever plays; it cannot be stopped on its own (stop() and
  /// destruction end it). Its volume is the source's volume times `volumeScale`.
  void playOneShot(ClipPtr shot, float volumeScale = 1);
  /// Ends the main voice and every one-shot.
  void stop();
  /// The main voice or any one-shot still sounding (a paused source is not).
  bool isPlaying() const;
  /// Holds every voice of the source where it is, until unpause() (or stop()).
  void pause();
  void unpause();
  bool isPaused() const;
  /// Seconds into the main voice's clip; 0 when it is not playing.
  float time() const;

  void onEnable() override;
  void onDisable() override;

 private:
  VoiceId mainVoice_;
  bool awoken_ = false;
};

}  // namespace engine
