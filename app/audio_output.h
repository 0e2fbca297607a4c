#pragma once

#include <SDL.h>

#include <vector>

#include "app/sdl_handles.h"

namespace engine {
class AudioMixer;
}

namespace app {

/// Seconds of sound kept waiting in the device's queue: enough to ride out a slow frame, little enough that
/// a shot is heard with its muzzle flash.
inline constexpr double kQueueSeconds = 0.08;

/// Frames of sound to add to a queue that holds `queuedFrames`, so that it holds about kQueueSeconds again.
/// Never more than that in total, whatever the caller's frame rate.
int framesToQueue(int queuedFrames, int outputRate);

/// The sound device. The game's mixer renders into SDL's queue from the main thread once a frame; with no
/// usable device (or SDL's dummy driver) the mixer keeps advancing itself and the game plays silently.
class AudioOutput {
 public:
  /// Opens the default device (float stereo at the mixer's rate, or the rate the device insists on) and
  /// hands the mixer to it. Failure is reported once and leaves the mixer as it was.
  explicit AudioOutput(engine::AudioMixer& mixer);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool playing() const { return device_ != 0; }
  /// Frames of sound waiting in the device's queue (0 without a device).
  int queuedFrames() const;
  /// Tops the queue up from the mixer; call once a frame.
  void pump(engine::AudioMixer& mixer);
  /// A device that goes away (unplugged headphones) hands the mixer back to its own clock.
  void handle(const SDL_Event& event, engine::AudioMixer& mixer);

 private:
  void close();

  SdlSubsystems audio_{SDL_INIT_AUDIO};
  SDL_AudioDeviceID device_ = 0;
  int outputRate_ = 0;
  bool started_ = false;
  std::vector<float> buffer_;
};

}  // namespace app
