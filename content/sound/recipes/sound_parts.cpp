/*
 * Synthesises the basic parts from which the recipes are layered. A typical part allocates a
 * silent buffer of the wanted length, fills it sample by sample with an oscillator or filtered
 * noise under an envelope, and fades the end with closeEnd. Noise, filters and oscillators are
 * local to each call and seeded from the definition, so calls do not affect one another. play,
 * withRoom and saturateAll instead drive an instrument or work on a finished sound.
 */
#include "content/sound/recipes/sound_parts.h"

#include <algorithm>
#include <cmath>

#include "content/sound/synth/effects.h"
#include "content/sound/synth/envelope.h"
#include "content/sound/synth/filter.h"
#include "content/sound/synth/noise.h"

namespace content::parts {

using namespace synth;

namespace {

// Pink noise is doubled to bring it nearer the level of the others. The return after the switch
// covers a value outside the three colours and gives silence.
float colored(Noise& noise, Color color) {
  switch (color) {
    case Color::White:
      return noise.white();
    case Color::Pink:
      return noise.pink() * 2;
    case Color::Brown:
      return noise.brown();
  }
  return 0;
}

// Multiplies the end of the sound down to zero, so a part cut at its length never clicks.
void closeEnd(Samples& sound) {
  // The fade is 10 ms, or a quarter of the sound if that is shorter: a 0.02 s sound gets 5 ms, so
  // most of it keeps its level.
  fadeOut(sound, std::min(0.01f, secondsAt(static_cast<int>(sound.size())) / 4));
}

}  // namespace

Samples crack(const Crack& def) {
  Samples out = silence(def.seconds);
  Noise noise(def.seed);
  Svf body;
  OnePole floor(def.highpassHz);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = secondsAt(static_cast<int>(i));
    // The lowpass slides from brightHz towards darkHz, so the crack opens sharp and dulls as it
    // fades. Updating every fourth sample saves recomputing the filter for steps too small to
    // hear.
    if (i % 4 == 0) body.set(def.darkHz + (def.brightHz - def.darkHz) * decayAt(t, def.closeSeconds), 0.7f);
    out[i] = floor.highpass(body.lowpass(noise.white())) * strikeAt(t, 0.0005f, def.decay);
  }
  closeEnd(out);
  return out;
}

Samples thump(const Thump& def) {
  Samples out = silence(def.seconds);
  Oscillator sine(Wave::Sine);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = secondsAt(static_cast<int>(i));
    // The pitch falls fast at first and then settles at toHz. Going from 95 to 32 Hz, it is at
    // 63.5 Hz when the decay is half way.
    const float hz = def.toHz + (def.fromHz - def.toHz) * decayAt(t, def.sweep);
    const float s = sine.next(hz) * strikeAt(t, 0.001f, def.decay);
    // Drive of 1 or less leaves the sine untouched; above that, saturation adds harmonics that
    // small speakers can reproduce.
    out[i] = def.drive > 1 ? saturate(s, def.drive) : s;
  }
  closeEnd(out);
  return out;
}

Samples ring(const Ring& def) {
  Samples out = silence(def.seconds);
  Noise noise(def.seed);
  for (size_t k = 0; k < def.partialsHz.size(); ++k) {
    // Each partial draws its phase and then its level from the same generator. Appending a partial
    // leaves the earlier ones as they were, but inserting one changes those after it.
    Oscillator sine(Wave::Sine, noise.uniform());
    const float level = noise.range(0.5f, 1.0f) / (1 + 0.4f * k);
    // Higher partials are weaker and die sooner, as in real metal. With a decay of 0.14, the fifth
    // (k = 4) gets 0.14 / 3.4, about 0.04.
    const float decay = def.decay / (1 + 0.6f * k);
    const float hz = def.partialsHz[k];
    for (size_t i = 0; i < out.size(); ++i) {
      out[i] += sine.next(hz) * level * strikeAt(secondsAt(static_cast<int>(i)), 0.0005f, decay);
    }
  }
  closeEnd(out);
  return out;
}

namespace {

// Shared by band and whoosh, which differ only in envelope. With swell the level rises to a peak
// at peakAt, a fraction of the length, and attack and decay are ignored; without it, peakAt is.
Samples noiseBand(const Band& def, bool swell) {
  Samples out = silence(def.seconds);
  Noise noise(def.seed);
  Svf filter;
  const float gain = std::sqrt(def.q);  // a narrow band passes less energy; keep the level comparable
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = secondsAt(static_cast<int>(i));
    const float t01 = t / def.seconds;
    if (i % 4 == 0) filter.set(expSweep(def.fromHz, def.toHz, t01), def.q);
    const float level = swell ? swellAt(t01, def.peakAt) : strikeAt(t, def.attack, def.decay);
    out[i] = filter.bandpass(colored(noise, def.color)) * gain * level;
  }
  closeEnd(out);
  return out;
}

}  // namespace

Samples band(const Band& def) { return noiseBand(def, false); }
Samples whoosh(const Band& def) { return noiseBand(def, true); }

Samples tone(const Tone& def) {
  Samples out = silence(def.seconds);
  Oscillator osc(def.wave);
  Svf soften;
  soften.set(def.brightHz, 0.707f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = secondsAt(static_cast<int>(i));
    const float hz = expSweep(def.fromHz, def.toHz, t / def.seconds);
    // A positive decay makes a struck note. Otherwise the tone rises over attack and holds full
    // level until closeEnd fades it.
    const float level = def.decay > 0 ? strikeAt(t, def.attack, def.decay) : std::min(1.0f, t / def.attack);
    // Taken once per sample because next advances the oscillator. The filter below is bypassed
    // when brightHz is 20000 or more.
    const float s = osc.next(hz);
    out[i] = (def.brightHz < 20000 ? soften.lowpass(s) : s) * level;
  }
  closeEnd(out);
  return out;
}

Samples click(const Click& def) {
  Samples out = silence(def.seconds);
  Noise noise(def.seed);
  Biquad snap = Biquad::bandpass(def.hz, 3);
  Oscillator body(Wave::Sine);
  Oscillator edge(Wave::Sine);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = secondsAt(static_cast<int>(i));
    const float tick = snap.process(noise.white()) * 2.5f * strikeAt(t, 0.0003f, def.decay);
    // Two sines at an odd ratio of 1.47 sound like a small hard object and not a note. They last
    // three times as long as the noise tick, which leaves a faint ping behind it.
    const float ping =
        (body.next(def.hz) + 0.6f * edge.next(def.hz * 1.47f)) * strikeAt(t, 0.0003f, def.decay * 3);
    out[i] = tick + ping * 0.35f;
  }
  closeEnd(out);
  return out;
}

Samples debris(const Debris& def) {
  Samples out = silence(def.seconds);
  Noise noise(def.seed);
  for (int k = 0; k < def.count; ++k) {
    // Squaring the spread lands more pieces early, as they do when something breaks.
    const float u = noise.uniform();
    // A draw of 0.5 lands at a quarter of the spread, so half the pieces fall in the first
    // quarter.
    const float at = u * u * def.spread;
    const Samples piece = click({.hz = noise.range(def.lowHz, def.highHz),
                                 .seconds = 0.04f,
                                 .decay = noise.range(0.002f, 0.006f),
                                 .seed = noise.next()});
    mixInto(out, piece, sampleCount(at), noise.range(0.25f, 1.0f));
  }
  // Brings the length back to what was asked for if a late piece ran past the end. It has to come
  // before closeEnd, or the fade would be cut off with the excess.
  out.resize(static_cast<size_t>(sampleCount(def.seconds)));
  closeEnd(out);
  return out;
}

Samples rumble(const Rumble& def) {
  Samples out = silence(def.seconds);
  Noise noise(def.seed);
  Svf filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = secondsAt(static_cast<int>(i));
    if (i % 8 == 0) filter.set(expSweep(def.fromHz, def.toHz, t / def.seconds), 0.8f);
    // The touch of white noise gives the falling lowpass some highs to remove; brown noise alone
    // has too few for the sweep to be heard.
    out[i] = filter.lowpass(noise.brown() + 0.3f * noise.white()) * strikeAt(t, def.attack, def.decay);
  }
  closeEnd(out);
  return out;
}

Samples vocal(const Vocal& def) {
  Samples out = silence(def.seconds);
  Noise noise(def.seed);
  Oscillator glottis(Wave::Saw, noise.uniform());
  Oscillator growl(Wave::Sine);
  OnePole throat(2500);
  OnePole wander(6);  // slow random pitch drift
  Svf formants[3];
  const float formantGain[3] = {1.0f, 0.55f, 0.25f};
  const float formantQ[3] = {6, 8, 10};
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = secondsAt(static_cast<int>(i));
    const float t01 = t / def.seconds;
    // Scaled by roughness, so a roughness of 0 leaves both pitch and loudness steady.
    const float jitter = wander.lowpass(noise.white()) * 8 * def.roughness;
    // The bend is an arch that is zero at both ends and full in the middle: 0.1 raises the pitch
    // by 10 percent half way through.
    const float hz =
        expSweep(def.fromHz, def.toHz, t01) * (1 + def.bend * std::sin(kPi * t01)) * (1 + jitter);
    float source = throat.lowpass(glottis.next(hz));
    // Period doubling: every other cycle quieter, the creak of a damaged voice.
    source *= 1 - def.roughness * 0.5f * (1 + growl.next(hz * 0.5f));
    // Breath joins after the creak, so the air stays even while the voiced part pulses between
    // full level and 1 - roughness.
    source += noise.white() * def.breath * 0.5f;
    // The vowel glides by moving three resonances in a straight line from one set to the other.
    // They run side by side on the same source, and the higher ones are quieter.
    if (i % 8 == 0) {
      const Vowel v{lerp(def.from.f1, def.to.f1, t01), lerp(def.from.f2, def.to.f2, t01),
                    lerp(def.from.f3, def.to.f3, t01)};
      formants[0].set(v.f1, formantQ[0]);
      formants[1].set(v.f2, formantQ[1]);
      formants[2].set(v.f3, formantQ[2]);
    }
    float voiced = 0;
    for (int f = 0; f < 3; ++f) voiced += formants[f].bandpass(source) * formantGain[f];
    // Attack and release multiply, so if together they exceed the length, the voice does not reach
    // full level.
    const float level =
        std::min(1.0f, t / def.attack) * std::clamp((def.seconds - t) / def.release, 0.0f, 1.0f);
    out[i] = voiced * level;
  }
  closeEnd(out);
  return out;
}

Samples play(Instrument instrument, std::initializer_list<Played> notes, float seconds) {
  Samples out = silence(seconds);
  // Seeds count up from 1 in list order, so a phrase renders the same each time while its notes
  // still differ from one another.
  uint32_t seed = 1;
  for (const Played& note : notes) {
    instrument(out, {.start = sampleCount(note.at),
                     .held = sampleCount(note.held),
                     .hz = midiToHz(note.pitch),
                     .velocity = note.velocity,
                     .seed = seed++});
  }
  closeEnd(out);
  return out;
}

Samples withRoom(const Samples& dry, float wet, float size, float tailSeconds) {
  Samples out = dry;
  // Adds room for the reverb to ring on after the dry sound stops; the loop feeds it zeros there.
  out.resize(dry.size() + static_cast<size_t>(sampleCount(tailSeconds)), 0.0f);
  Room room(size, 0.4f);
  // The dry sound stays at full level and the room is added on top, so wet raises the total and is
  // not a crossfade.
  for (size_t i = 0; i < out.size(); ++i) out[i] += room.process(i < dry.size() ? dry[i] : 0.0f) * wet;
  closeEnd(out);
  return out;
}

void saturateAll(Samples& sound, float drive) {
  // Works in place on each sample alone, so the length and timing do not change.
  for (float& s : sound) s = saturate(s, drive);
}

}  // namespace content::parts
