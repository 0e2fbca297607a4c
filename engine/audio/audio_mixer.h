#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer_groups.h"
#include "engine/audio/voice_id.h"
#include "engine/core/handle.h"
#include "engine/core/scene_system.h"

namespace engine {

class AudioSource;

/// How to play a clip that no AudioSource owns (a menu click). A non-looping one counts as a one-shot.
struct VoiceDef {
  std::string_view group = MixerGroups::kSfx;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
};

/// The game's software mixer: a bounded pool of voices, each playing a clip through a mixer group, mixed
/// to interleaved stereo at the output rate. Pitch is playback speed (resampling), so slow motion lowers
/// both. Headless runs and the tests have no device: then the mixer advances itself by each frame's real
/// time, so sounds still end when they should. With a device the app pulls samples with render() and
/// that alone moves playback on.
class AudioMixer : public SceneSystem {
 public:
  static constexpr int kDefaultOutputRate = 44100;
  static constexpr int kChannels = 2;
  static constexpr int kMaxVoices = 48;
  /// Playback speeds beyond this are clamped; 0 holds a voice still (it keeps its place, and never ends).
  static constexpr float kMaxPitch = 16;

  explicit AudioMixer(Scene& scene);
  /// Late in the late-frame phase: particles and animation (which may start sounds) come first.
  int order() const override { return 100; }
  /// Without a device, advances by the frame's unscaled time: a paused game (time scale 0) still hears
  /// its menu clicks end.
  void onLateFrame(Scene& scene, float dt) override;

  // ---- Groups and exposed parameters (decibels, clamped to [kSilenceDb, kMaxBoostDb]).
  /// "MusicHandler" and "SfxHandler". An unknown name (or NaN) is refused and changes nothing.
  bool setFloat(std::string_view parameter, float db) { return groups_.setFloat(parameter, db); }
  bool getFloat(std::string_view parameter, float& db) const { return groups_.getFloat(parameter, db); }
  MixerGroups& groups() { return groups_; }
  const MixerGroups& groups() const { return groups_; }

  // ---- Output
  int outputRate() const { return outputRate_; }
  /// For a device that opened at another rate; clamped to [8000, 192000]. Voices keep their places.
  void setOutputRate(int framesPerSecond);
  bool deviceDriven() const { return deviceDriven_; }
  void setDeviceDriven(bool driven) { deviceDriven_ = driven; }

  /// Writes `frames` frames of interleaved stereo (left, right) into `out`, then moves playback on by as
  /// much. Voices whose source has gone are dropped first.
  void render(float* out, int frames);
  /// Moves playback on as render() would, without producing samples.
  void advance(int frames);
  /// Moves on by real seconds, carrying the fraction of a frame to the next call, so sixty calls of 1/60 s
  /// advance exactly one second of frames (735 a call at 44100).
  void advanceSeconds(double seconds);
  /// Frames rendered or advanced since the mixer was made.
  int64_t framesPlayed() const { return framesPlayed_; }

  // ---- Voices
  /// Starts a voice no source owns. Null id (nothing plays) for a null or empty clip, or when every voice
  /// is busy with a looping or source-owned sound and there is no one-shot to steal.
  VoiceId play(ClipPtr clip, const VoiceDef& def = {});
  void stop(VoiceId voice);
  bool isPlaying(VoiceId voice) const;
  void setPaused(VoiceId voice, bool paused);
  /// Seconds into the voice's clip (not real seconds: a voice at pitch 2 gets there twice as fast).
  double timeOf(VoiceId voice) const;
  int activeVoices() const;

  // ---- Used by AudioSource: voices that take volume, pitch, mute and loop from their source at every
  // render and end when the source goes.
  VoiceId playFor(const AudioSource& source, ClipPtr clip, bool oneShot, float volumeScale);
  void stopAllOf(const AudioSource& source);
  void setPausedAllOf(const AudioSource& source, bool paused);
  /// Any voice of the source that is not paused.
  bool isSounding(const AudioSource& source) const;
  bool hasVoices(const AudioSource& source) const;

 private:
  struct Voice {
    ClipPtr clip;
    Ref<AudioSource> source;
    bool inUse = false;
    bool ownedBySource = false;
    bool oneShot = false;
    bool loop = false;  // sourceless voices; a source's main voice follows its source
    bool paused = false;
    float volume = 1;  // for a source's voices: the one-shot's volume scale (1 for its main voice)
    float pitch = 1;   // sourceless voices only
    int group = 0;
    uint64_t startOrder = 0;
    int64_t position = 0;  // in clip samples, 32.32 fixed point, so long runs add up exactly
    uint32_t generation = 1;
  };
  // What a voice does during one render or advance, read once per call.
  struct Playback {
    bool alive = true;
    bool loop = false;
    float gain = 0;
    int64_t step = 0;
  };

  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;
  VoiceId start(ClipPtr clip, std::string_view group, bool oneShot);
  int claimSlot();
  void release(Voice& voice);
  int resolveGroup(std::string_view group);
  /// Refreshes the group gains and reads every voice's settings; drops voices whose source has gone.
  void prepare();
  Playback playbackOf(const Voice& voice) const;
  /// Mixes into `out` (null: just moves on). False once the voice has played to its end.
  bool run(Voice& voice, const Playback& playback, float* out, int frames);

  MixerGroups groups_;
  std::array<Voice, kMaxVoices> voices_{};
  uint64_t nextStartOrder_ = 1;
  int outputRate_ = kDefaultOutputRate;
  bool deviceDriven_ = false;
  int64_t framesPlayed_ = 0;
  int64_t pendingSubframes_ = 0;
  std::set<std::string, std::less<>> reportedGroups_;
  std::vector<float> groupGain_;
  std::array<Playback, kMaxVoices> playback_{};
};

}  // namespace engine
