#include "content/sound/synth/song.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <tuple>

#include "content/sound/synth/effects.h"

namespace content::synth {

int samplesPerStep(float bpm) { return static_cast<int>(std::lround(kSampleRate * 60.0f / bpm / 4)); }

namespace {

// Long enough for a pad's release and most of an echo trail; the room is handled separately.
constexpr float kRingSeconds = 4;

struct Mix {
  Samples dry, echo, room;
};

// A repeated note is played from the first time it was rendered, as a drum machine plays its samples: most of
// a song is repeats, and rendering each only once is what keeps start-up quick.
class VoiceCache {
 public:
  explicit VoiceCache(Instrument instrument) : instrument_(instrument) {}

  const Samples& voice(const Note& note, int stepSamples, uint32_t& seed) {
    const auto key = std::make_tuple(note.pitch, note.steps, note.velocity);
    auto found = voices_.find(key);
    if (found != voices_.end()) return found->second;
    Samples sound(static_cast<size_t>(note.steps * stepSamples + sampleCount(kRingSeconds)), 0.0f);
    instrument_(sound, {.start = 0,
                        .held = note.steps * stepSamples,
                        .hz = midiToHz(static_cast<float>(note.pitch)),
                        .velocity = note.velocity,
                        .seed = seed++});
    while (!sound.empty() && sound.back() == 0.0f) sound.pop_back();
    return voices_.emplace(key, std::move(sound)).first->second;
  }

 private:
  Instrument instrument_;
  std::map<std::tuple<int, int, float>, Samples> voices_;
};

Mix playParts(const Song& song, int length) {
  const int step = samplesPerStep(song.bpm);
  const int swingOffset = static_cast<int>(std::lround(song.swing * step));
  Mix mix{Samples(length, 0.0f), Samples(length, 0.0f), Samples(length, 0.0f)};
  Samples part(length, 0.0f);
  uint32_t seed = 1;
  for (const Part& p : song.parts) {
    std::fill(part.begin(), part.end(), 0.0f);
    VoiceCache cache(p.instrument);
    for (const Note& note : p.notes) {
      assert(note.step < song.steps && "a note after the end of the song");
      const int start = note.step * step + (note.step % 2 == 1 ? swingOffset : 0);
      const Samples& voice = cache.voice(note, step, seed);
      const int end = std::min(length, start + static_cast<int>(voice.size()));
      for (int i = start; i < end; ++i) part[i] += voice[i - start];
    }
    for (int i = 0; i < length; ++i) {
      const float s = part[i];
      mix.dry[i] += s * p.gain;
      mix.echo[i] += s * p.echo;
      mix.room[i] += s * p.room;
    }
  }
  return mix;
}

// Adds what rang past the loop's end back over its start; the loop is at least as long as the ring.
void wrap(Samples& bus, int loop) {
  for (size_t i = loop; i < bus.size(); ++i) bus[i % loop] += bus[i];
  bus.resize(loop);
}

// Runs an effect over a looping input as it would sound on a repeat: the effect first hears the loop's last
// seconds, so its tail is already ringing at the start and joins the end seamlessly. A few seconds suffice:
// the echo and the room have died away by then.
template <typename Effect>
Samples processLooped(Effect effect, const Samples& input) {
  const size_t loop = input.size();
  const size_t preroll = std::min(loop, static_cast<size_t>(sampleCount(kRingSeconds)));
  for (size_t i = loop - preroll; i < loop; ++i) effect.process(input[i]);
  Samples out(loop);
  for (size_t i = 0; i < loop; ++i) out[i] = effect.process(input[i]);
  return out;
}

template <typename Effect>
Samples processOnce(Effect effect, const Samples& input) {
  Samples out(input.size());
  for (size_t i = 0; i < input.size(); ++i) out[i] = effect.process(input[i]);
  return out;
}

Samples finish(const Song& song, const Samples& dry, const Samples& echoed, const Samples& room) {
  // The mix is brought to full scale first, so `drive` alone decides how hard the glue works.
  Samples out(dry.size());
  for (size_t i = 0; i < out.size(); ++i) out[i] = dry[i] + echoed[i] + room[i];
  scaleToPeak(out, 1);
  const Saturator glue(song.drive);
  for (float& s : out) s = glue(s);
  return out;
}

}  // namespace

Samples renderLoop(const Song& song) {
  const int loop = song.steps * samplesPerStep(song.bpm);
  Mix mix = playParts(song, loop + sampleCount(kRingSeconds));
  wrap(mix.dry, loop);
  wrap(mix.echo, loop);
  wrap(mix.room, loop);
  const int echoDelay = static_cast<int>(std::lround(song.echoSteps * samplesPerStep(song.bpm)));
  const Samples echoed = processLooped(Echo(echoDelay, song.echoFeedback), mix.echo);
  // The echo's repeats go into the room too, or they sound pasted on top of it.
  for (int i = 0; i < loop; ++i) mix.room[i] += echoed[i] * 0.5f;
  const Samples room = processLooped(Room(song.roomSize, song.roomDamping), mix.room);
  return finish(song, mix.dry, echoed, room);
}

Samples renderPhrase(const Song& song, float tailSeconds) {
  const int length = song.steps * samplesPerStep(song.bpm) + sampleCount(tailSeconds);
  Mix mix = playParts(song, length);
  const int echoDelay = static_cast<int>(std::lround(song.echoSteps * samplesPerStep(song.bpm)));
  const Samples echoed = processOnce(Echo(echoDelay, song.echoFeedback), mix.echo);
  for (int i = 0; i < length; ++i) mix.room[i] += echoed[i] * 0.5f;
  const Samples room = processOnce(Room(song.roomSize, song.roomDamping), mix.room);
  return finish(song, mix.dry, echoed, room);
}

}  // namespace content::synth
