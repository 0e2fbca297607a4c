/*
 * Keeps a short reserve of mixed sound waiting in SDL's queue. The constructor opens the device,
 * gives its rate to the mixer and marks the mixer as device driven; after that each pump measures
 * the queue, renders what is missing and queues it. A zero device_ stands for silence throughout:
 * pump does nothing then. When queueing fails or the device is removed, the device is closed first
 * and the mixer then goes back to running without it.
 */
#include "app/audio_output.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

namespace app {

namespace {

constexpr int kBytesPerFrame = static_cast<int>(sizeof(float)) * engine::AudioMixer::kChannels;

}  // namespace

int framesToQueue(int queuedFrames, int outputRate) {
  // At 48000 Hz the target is 3840 frames, so 3000 queued asks for 840 more, and a negative count
  // is treated as an empty queue.
  int target = static_cast<int>(outputRate * kQueueSeconds);
  return queuedFrames >= target ? 0 : target - std::max(queuedFrames, 0);
}

AudioOutput::AudioOutput(engine::AudioMixer& mixer) {
  if (!audio_.ok()) {
    engine::logWarning(std::string("no sound device (") + SDL_GetError() + "); playing silently");
    return;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver && std::strcmp(driver, "dummy") == 0) {
    engine::logInfo("sound goes to SDL's dummy driver; playing silently");
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = engine::AudioMixer::kDefaultOutputRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = engine::AudioMixer::kChannels;
  wanted.samples = 512;
  SDL_AudioSpec got{};
  // Only the rate may differ: SDL converts any other format for us, and the mixer resamples to the rate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    engine::logWarning(std::string("cannot open the sound device (") + SDL_GetError() +
                       "); playing silently");
    return;
  }
  // The early returns above leave the mixer untouched. The rate is read back from the mixer, so
  // pump sizes the queue by the rate the mixer really renders at.
  mixer.setOutputRate(got.freq);
  outputRate_ = mixer.outputRate();
  mixer.setDeviceDriven(true);
}

AudioOutput::~AudioOutput() { close(); }

void AudioOutput::close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  // Zeroing the id lets close run again, as the destructor does after a failed pump.
  device_ = 0;
}

int AudioOutput::queuedFrames() const {
  return device_ == 0 ? 0 : static_cast<int>(SDL_GetQueuedAudioSize(device_) / kBytesPerFrame);
}

void AudioOutput::pump(engine::AudioMixer& mixer) {
  if (device_ == 0) return;
  int frames = framesToQueue(queuedFrames(), outputRate_);
  if (frames > 0) {
    // SDL copies the samples when they are queued, so one buffer serves every pump.
    buffer_.assign(static_cast<size_t>(frames) * engine::AudioMixer::kChannels, 0.0f);
    mixer.render(buffer_.data(), frames);
    if (SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(frames * kBytesPerFrame)) != 0) {
      engine::logWarning(std::string("the sound device stopped (") + SDL_GetError() + "); playing silently");
      close();
      mixer.setDeviceDriven(false);
      return;
    }
  }
  if (!started_) {
    // Unpaused only once something is queued, so the first frames are not heard as a click.
    SDL_PauseAudioDevice(device_, 0);
    started_ = true;
  }
}

void AudioOutput::handle(const SDL_Event& event, engine::AudioMixer& mixer) {
  if (event.type != SDL_AUDIODEVICEREMOVED || event.adevice.iscapture || event.adevice.which != device_)
    return;
  engine::logWarning("the sound device went away; playing silently");
  close();
  mixer.setDeviceDriven(false);
}

}  // namespace app
