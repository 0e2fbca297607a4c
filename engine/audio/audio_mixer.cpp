/*
 * Mixes a fixed pool of voices into stereo, or just moves them on when no samples are wanted.
 * start() claims a slot and hands out an id made of slot index and generation; calls that take an
 * id go through find(). Both render() and advance() first call prepare(), which fills groupGain_
 * and playback_, and then let run() move each unpaused voice and say whether it has ended, so that
 * its slot can be released. Without a device, onLateFrame() drives all this through
 * advanceSeconds().
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_source.h"
#include "engine/audio/levels.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
constexpr int kFractionBits = 32;
constexpr int64_t kOneSample = int64_t{1} << kFractionBits;
constexpr double kFractionScale = 1.0 / static_cast<double>(kOneSample);
// Real time is counted in 1/1024 frames: fine enough that a float 1/60 s (0.016666668) rounds to exactly
// 735 frames at 44100, so the fraction never drifts, yet common rates (144 Hz: 306.25) stay exact too.
constexpr int64_t kSubframes = 1024;
// Keeps frames * step well inside 64 bits in advance().
constexpr int kAdvanceChunk = 1 << 16;
constexpr double kLongestGap = 60;

// Clip samples to move per output frame, in 32.32 fixed point: a 22050 Hz clip at pitch 1 into
// 44100 gives 0.5, stored as 2^31. The negated test also sends NaN to 0.
int64_t stepFor(float pitch, int clipRate, int outputRate) {
  if (!(pitch > 0)) return 0;
  double speed = std::min(pitch, AudioMixer::kMaxPitch) * clipRate / outputRate;
  return std::llround(speed * static_cast<double>(kOneSample));
}
}  // namespace

AudioMixer::AudioMixer(Scene&) {}

void AudioMixer::onLateFrame(Scene& scene, float) {
  // With a device, render() already moves playback on; advancing here too would count the time
  // twice.
  if (!deviceDriven_) advanceSeconds(scene.clock().unscaledDt());
}

void AudioMixer::setOutputRate(int framesPerSecond) {
  outputRate_ = std::clamp(framesPerSecond, 8000, 192000);
  // The remainder was measured in frames of the old rate. Voices need no change, because prepare()
  // works out their steps anew from outputRate_.
  pendingSubframes_ = 0;
}

// ---------------------------------------------------------------- voices

AudioMixer::Voice* AudioMixer::find(VoiceId id) {
  if (id.index >= voices_.size()) return nullptr;
  Voice& v = voices_[id.index];
  // A slot is reused, so the index alone may name a newer voice; the generation tells an old id
  // from the present one.
  return v.inUse && v.generation == id.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::find(VoiceId id) const {
  return const_cast<AudioMixer*>(this)->find(id);
}

int AudioMixer::claimSlot() {
  for (int i = 0; i < kMaxVoices; ++i)
    if (!voices_[i].inUse) return i;
  // Full: the oldest one-shot goes, since a short shot from a while ago is what the ear misses least.
  // Music and a source's main sound are never cut for a new one.
  int oldest = -1;
  for (int i = 0; i < kMaxVoices; ++i)
    if (voices_[i].oneShot && (oldest < 0 || voices_[i].startOrder < voices_[oldest].startOrder)) oldest = i;
  if (oldest >= 0) release(voices_[oldest]);
  return oldest;
}

void AudioMixer::release(Voice& voice) {
  // The generation must outlive the reset below, or ids of the ended voice would match the next
  // one in this slot. Zero is skipped when the counter wraps.
  uint32_t generation = voice.generation + 1;
  voice = Voice{};
  voice.generation = generation == 0 ? 1 : generation;
}

int AudioMixer::resolveGroup(std::string_view group) {
  int index = groups_.find(group);
  if (index >= 0) return index;
  if (reportedGroups_.emplace(group).second)
    logError("no mixer group \"" + std::string(group) + "\"; its sounds play through " +
             std::string(MixerGroups::kMaster));
  return groups_.find(MixerGroups::kMaster);
}

VoiceId AudioMixer::start(ClipPtr clip, std::string_view group, bool oneShot) {
  // Checked before claiming a slot, so a clip with nothing to play never cuts off a one-shot.
  if (!clip || clip->empty()) return {};
  int index = claimSlot();
  if (index < 0) return {};
  Voice& v = voices_[index];
  v.clip = std::move(clip);
  v.inUse = true;
  v.oneShot = oneShot;
  v.group = resolveGroup(group);
  v.startOrder = nextStartOrder_++;
  return VoiceId{static_cast<uint32_t>(index), v.generation};
}

VoiceId AudioMixer::play(ClipPtr clip, const VoiceDef& def) {
  VoiceId id = start(std::move(clip), def.group, !def.loop);
  if (Voice* v = find(id)) {
    v->loop = def.loop;
    v->volume = def.volume;
    v->pitch = def.pitch;
  }
  return id;
}

VoiceId AudioMixer::playFor(const AudioSource& source, ClipPtr clip, bool oneShot, float volumeScale) {
  VoiceId id = start(std::move(clip), source.group, oneShot);
  if (Voice* v = find(id)) {
    v->source = Ref<AudioSource>(source);
    v->ownedBySource = true;
    // A main voice gets 1 here because playbackOf() multiplies by the source's own volume at each
    // render.
    v->volume = oneShot ? volumeScale : 1;
  }
  return id;
}

void AudioMixer::stop(VoiceId voice) {
  if (Voice* v = find(voice)) release(*v);
}

bool AudioMixer::isPlaying(VoiceId voice) const {
  const Voice* v = find(voice);
  return v && !v->paused;
}

void AudioMixer::setPaused(VoiceId voice, bool paused) {
  if (Voice* v = find(voice)) v->paused = paused;
}

double AudioMixer::timeOf(VoiceId voice) const {
  const Voice* v = find(voice);
  if (!v) return 0;
  return static_cast<double>(v->position) * kFractionScale / v->clip->sampleRate();
}

int AudioMixer::activeVoices() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.inUse; }));
}

void AudioMixer::stopAllOf(const AudioSource& source) {
  Ref<AudioSource> ref(source);
  for (Voice& v : voices_)
    if (v.inUse && v.ownedBySource && v.source == ref) release(v);
}

void AudioMixer::setPausedAllOf(const AudioSource& source, bool paused) {
  Ref<AudioSource> ref(source);
  for (Voice& v : voices_)
    if (v.inUse && v.ownedBySource && v.source == ref) v.paused = paused;
}

bool AudioMixer::isSounding(const AudioSource& source) const {
  Ref<AudioSource> ref(source);
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
    return v.inUse && v.ownedBySource && !v.paused && v.source == ref;
  });
}

bool AudioMixer::hasVoices(const AudioSource& source) const {
  Ref<AudioSource> ref(source);
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.inUse && v.ownedBySource && v.source == ref; });
}

// ---------------------------------------------------------------- mixing

AudioMixer::Playback AudioMixer::playbackOf(const Voice& v) const {
  Playback p;
  float volume = v.volume;
  float pitch = v.pitch;
  p.loop = v.loop;
  bool muted = false;
  if (v.ownedBySource) {
    const AudioSource* source = v.source.get();
    if (!source) {
      p.alive = false;
      return p;
    }
    volume *= source->volume;
    pitch = source->pitch;
    muted = source->mute;
    // A one-shot ends even when its source is set to loop.
    p.loop = !v.oneShot && source->loop;
  }
  // Muting only zeroes the gain; the step stays, so a muted voice keeps its time and ends when it
  // would have. NaN volume also becomes 0.
  if (!(volume > 0) || muted) volume = 0;
  p.gain = std::min(volume, 1.0f) * groupGain_[v.group];
  p.step = stepFor(pitch, v.clip->sampleRate(), outputRate_);
  return p;
}

// Runs before every run() pass. Group gains come first, since playbackOf() reads them.
void AudioMixer::prepare() {
  groupGain_.resize(groups_.count());
  for (int i = 0; i < groups_.count(); ++i) groupGain_[i] = groups_.chainGain(i);
  for (int i = 0; i < kMaxVoices; ++i) {
    Voice& v = voices_[i];
    if (!v.inUse) continue;
    playback_[i] = playbackOf(v);
    // A source destroyed without a word (the scene tearing down) leaves its voices behind; they go here.
    if (!playback_[i].alive) release(v);
  }
}

bool AudioMixer::run(Voice& v, const Playback& p, float* out, int frames) {
  const std::vector<float>& samples = v.clip->samples();
  const int64_t count = v.clip->frameCount();
  const int64_t end = count << kFractionBits;
  if (!out) {
    // The largest step is 16 * 192000 / 8000 = 384 samples, under 2^41 in fixed point; times 2^16
    // frames it stays below 2^57.
    for (int done = 0; done < frames; done += kAdvanceChunk) {
      v.position += static_cast<int64_t>(std::min(kAdvanceChunk, frames - done)) * p.step;
      if (v.position >= end) {
        if (!p.loop) return false;
        v.position %= end;
      }
    }
    return true;
  }
  for (int f = 0; f < frames; ++f) {
    if (v.position >= end) {
      if (!p.loop) return false;
      // The remainder keeps the overshoot, so a loop doesn't drift: in a clip of 100 samples,
      // 100.5 becomes 0.5.
      v.position %= end;
    }
    int64_t at = v.position >> kFractionBits;
    float fraction = static_cast<float>(static_cast<double>(v.position & (kOneSample - 1)) * kFractionScale);
    float here = samples[static_cast<size_t>(at)];
    // The last sample blends toward the first in a loop, which keeps the seam smooth, and toward
    // silence otherwise.
    float next = at + 1 < count ? samples[static_cast<size_t>(at + 1)] : (p.loop ? samples[0] : 0.0f);
    float level = (here + (next - here) * fraction) * p.gain;
    out[2 * f] += level;
    out[2 * f + 1] += level;
    v.position += p.step;
  }
  // A voice that reaches its end on the block's last frame is finished now, as in the silent path,
  // rather than holding its slot until the next call.
  if (v.position >= end) {
    if (!p.loop) return false;
    v.position %= end;
  }
  return true;
}

void AudioMixer::render(float* out, int frames) {
  if (frames <= 0) return;
  assert(out);
  // run() adds to the buffer, so it must start from zero.
  std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * kChannels);
  prepare();
  for (int i = 0; i < kMaxVoices; ++i) {
    Voice& v = voices_[i];
    // A paused voice is skipped and keeps its position, though prepare() still drops it if its
    // source has gone.
    if (v.inUse && !v.paused && !run(v, playback_[i], out, frames)) release(v);
  }
  // Applied to the finished sum, since voices that are each in range can exceed it together.
  for (int s = 0; s < frames * kChannels; ++s) out[s] = softClip(out[s]);
  framesPlayed_ += frames;
}

void AudioMixer::advance(int frames) {
  if (frames <= 0) return;
  prepare();
  for (int i = 0; i < kMaxVoices; ++i) {
    Voice& v = voices_[i];
    if (v.inUse && !v.paused && !run(v, playback_[i], nullptr, frames)) release(v);
  }
  framesPlayed_ += frames;
}

void AudioMixer::advanceSeconds(double seconds) {
  if (!(seconds > 0)) return;
  // A gap longer than this (a debugger stop, a suspended laptop) counts as this: one-shots are long over
  // and loops only wrap, and the fixed-point sums stay far from overflow.
  seconds = std::min(seconds, kLongestGap);
  // At 44100, 1/144 s is 306.25 frames or 313600 subframes: 306 frames are played and 256
  // subframes wait, so every fourth call plays 307.
  pendingSubframes_ += std::llround(seconds * outputRate_ * kSubframes);
  int64_t frames = pendingSubframes_ / kSubframes;
  pendingSubframes_ -= frames * kSubframes;
  while (frames > 0) {
    int chunk = static_cast<int>(std::min<int64_t>(frames, 1 << 30));
    advance(chunk);
    frames -= chunk;
  }
}

}  // namespace engine
