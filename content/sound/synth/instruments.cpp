/*
 * Renders each instrument as a loop that adds one voice into a shared buffer, from voice.start up
 * to the limit that endOf gives. Oscillators and noise go through filters, are scaled by envelopes
 * and velocity, and are added rather than assigned, so voices can overlap. Drums, riser, pluck and
 * bell end through Closing, while the others take their length from AdsrPlayer. Oscillators,
 * filters and envelopes are created afresh in each call and noise is seeded from voice.seed, so
 * nothing carries over from one voice to the next.
 */
#include "content/sound/synth/instruments.h"

#include <algorithm>

#include "content/sound/synth/effects.h"
#include "content/sound/synth/envelope.h"
#include "content/sound/synth/filter.h"
#include "content/sound/synth/noise.h"
#include "content/sound/synth/oscillator.h"

// The whole soundtrack is synthesised at start-up, so these loops avoid exp(), sin() and tanh() per sample:
// envelopes step by multiplying, filters retune every few samples.

namespace content::synth {

namespace {

// Last sample (exclusive) a voice of `samples` writes, clipped to the buffer.
int endOf(const Samples& out, const Voice& voice, int samples) {
  // A voice that starts at or past the end of the buffer gets a limit no greater than its start,
  // so its loop never runs.
  return std::min(static_cast<int>(out.size()), voice.start + samples);
}

// A level that ramps the last few milliseconds of a voice to zero, wherever its envelope had got to.
class Closing {
 public:
  // The length must be the one passed to endOf: at() turns negative once n passes it, which would
  // flip the signal's sign.
  explicit Closing(int length) : length_(length) {}
  // Full level until kRamp samples remain, then a straight line down to 1 / kRamp on the last
  // sample. A voice shorter than the ramp never reaches full level: with 100 samples it starts at
  // about 0.38.
  float at(int n) const { return std::min(1.0f, static_cast<float>(length_ - n) / kRamp); }

 private:
  // 264.6 samples at 44100 Hz, kept as a float so that the division in at() is not an integer one.
  static constexpr float kRamp = 0.006f * kSampleRate;
  int length_;
};

// A few cents either way, different for each note: repeats sound played rather than pasted.
float drift(Noise& noise, float cents) { return std::exp2(noise.range(-cents, cents) / 1200.0f); }

}  // namespace

// The body is a sine whose pitch follows its own envelope, with a short burst of noise for the
// beater.
void kick(Samples& out, const Voice& voice) {
  const int length = sampleCount(0.5f);
  const Closing closing(length);
  Oscillator body(Wave::Sine);
  Noise noise(voice.seed);
  Strike level(0.0015f, 0.17f), click(0.0004f, 0.002f);
  Decay pitch(0.03f);
  const Saturator punch(1.4f);
  const int end = endOf(out, voice, length);
  for (int i = voice.start, n = 0; i < end; ++i, ++n) {
    // The envelope spans 120 Hz above a floor of 46 Hz: a value of 1 gives 166 Hz and 0.5 gives
    // 106 Hz.
    const float s = body.sine(46 + 120 * pitch.next()) * level.next() + noise.white() * click.next() * 0.25f;
    // Velocity and closing come after the saturator, so a soft kick keeps the tone of a hard one
    // and the final ramp stays straight.
    out[i] += punch(s * 1.6f) * voice.velocity * closing.at(n);
  }
}

void snare(Samples& out, const Voice& voice) {
  const int length = sampleCount(0.32f);
  const Closing closing(length);
  Oscillator body(Wave::Triangle);
  Noise noise(voice.seed);
  Svf wires;
  wires.set(5200, 0.6f);
  OnePole low(250);
  Strike toneLevel(0.001f, 0.05f), rattleLevel(0.001f, 0.08f);
  const int end = endOf(out, voice, length);
  for (int i = voice.start, n = 0; i < end; ++i, ++n) {
    // The pitch sags by 20 Hz per second, from 190 Hz to about 184 Hz at the end of the voice.
    const float tone = body.triangle(190 - 20 * secondsAt(n)) * toneLevel.next() * 0.6f;
    // Drawn once because both filters must hear the same sample; a second draw would feed them
    // unrelated noise.
    const float white = noise.white();
    const float rattle = (wires.bandpass(white) * 0.9f + low.highpass(white) * 0.35f) * rattleLevel.next();
    out[i] += (tone + rattle) * voice.velocity * closing.at(n);
  }
}

void clap(Samples& out, const Voice& voice) {
  const int length = sampleCount(0.35f);
  const Closing closing(length);
  Noise noise(voice.seed);
  Svf body;
  body.set(1300, 1.2f);
  // Three hands a few milliseconds apart, then the room.
  const int second = sampleCount(0.011f), third = sampleCount(0.022f);
  // Each hand needs its own Decay, since the object holds the progress of one burst.
  Decay room(0.09f), hand1(0.006f), hand2(0.006f), hand3(0.006f);
  const int end = endOf(out, voice, length);
  for (int i = voice.start, n = 0; i < end; ++i, ++n) {
    float level = room.next() * 0.6f + hand1.next();
    // The later hands are not stepped until their turn, at samples 485 and 970, so each burst
    // starts at its full strength instead of already partly faded.
    if (n >= second) level += hand2.next();
    if (n >= third) level += hand3.next();
    out[i] += body.bandpass(noise.white()) * level * 1.6f * voice.velocity * closing.at(n);
  }
}

namespace {

// Shared by both hats, which differ only in decay and length. The same white sample runs through
// the two filters side by side, and their outputs are summed.
void hat(Samples& out, const Voice& voice, float timeConstant, float seconds) {
  const int length = sampleCount(seconds);
  const Closing closing(length);
  Noise noise(voice.seed);
  Biquad air = Biquad::highpass(7000, 0.8f);
  Biquad sheen = Biquad::bandpass(10500, 2.0f);
  Strike level(0.0008f, timeConstant);
  const int end = endOf(out, voice, length);
  for (int i = voice.start, n = 0; i < end; ++i, ++n) {
    const float white = noise.white();
    const float s = air.process(white) * 0.7f + sheen.process(white) * 0.6f;
    out[i] += s * level.next() * voice.velocity * closing.at(n);
  }
}

}  // namespace

void closedHat(Samples& out, const Voice& voice) { hat(out, voice, 0.022f, 0.12f); }
void openHat(Samples& out, const Voice& voice) { hat(out, voice, 0.16f, 0.6f); }

void rim(Samples& out, const Voice& voice) {
  const int length = sampleCount(0.08f);
  const Closing closing(length);
  Noise noise(voice.seed);
  Biquad wood = Biquad::bandpass(1750, 6);
  Oscillator knock(Wave::Sine);
  Strike woodLevel(0.0003f, 0.01f), knockLevel(0.0005f, 0.012f);
  const int end = endOf(out, voice, length);
  for (int i = voice.start, n = 0; i < end; ++i, ++n) {
    // Filtered noise gives the wood and a fixed 820 Hz sine the knock, each with its own envelope.
    const float s =
        wood.process(noise.white()) * 2.2f * woodLevel.next() + knock.sine(820) * knockLevel.next() * 0.5f;
    out[i] += s * voice.velocity * closing.at(n);
  }
}

// This drum does read voice.hz, so the pitch of its notes matters.
void tom(Samples& out, const Voice& voice) {
  const int length = sampleCount(0.6f);
  const Closing closing(length);
  Oscillator body(Wave::Sine);
  Noise noise(voice.seed);
  OnePole skin(1500);
  Strike level(0.001f, 0.18f), skinLevel(0.0005f, 0.02f);
  Decay bend(0.05f);
  const int end = endOf(out, voice, length);
  for (int i = voice.start, n = 0; i < end; ++i, ++n) {
    // The bend raises the pitch by up to half at an envelope value of 1: a 100 Hz tom starts from
    // 150 Hz and settles back to 100 Hz.
    const float s = body.sine(voice.hz * (1 + 0.5f * bend.next())) * level.next() +
                    skin.lowpass(noise.white()) * skinLevel.next();
    out[i] += s * voice.velocity * closing.at(n);
  }
}

// Fills exactly voice.held samples and has no release, so the swell ends where the next bar begins
// if the note is held up to it.
void riser(Samples& out, const Voice& voice) {
  Noise noise(voice.seed);
  Svf sweep;
  const Closing closing(voice.held);
  const int end = endOf(out, voice, voice.held);
  for (int i = voice.start, n = 0; i < end; ++i, ++n) {
    // Runs from 0 to just under 1. With nothing held the loop does not run, so there is no
    // division by zero.
    const float t01 = static_cast<float>(n) / voice.held;
    // The first pass retunes at once, so the filter's default 1000 Hz is never heard. Halfway
    // through, the cutoff is about 1342 Hz, the geometric middle of the sweep.
    if (n % 8 == 0) sweep.set(expSweep(300, 6000, t01), 2.5f);
    // Squaring t01 holds the swell back: a quarter of the level at the halfway point.
    out[i] += sweep.bandpass(noise.white()) * t01 * t01 * voice.velocity * closing.at(n);
  }
}

void subBass(Samples& out, const Voice& voice) {
  AdsrPlayer level({.attack = 0.02f, .decay = 0.3f, .sustain = 0.85f, .release = 0.12f}, voice.held);
  Oscillator sine(Wave::Sine);
  Oscillator edge(Wave::Triangle);
  const int end = endOf(out, voice, level.length());
  for (int i = voice.start; i < end; ++i) {
    // The triangle an octave up adds some edge to the sine. The two weights sum to 1, so the mix
    // stays within the range of a single wave.
    const float s = sine.sine(voice.hz) * 0.85f + edge.triangle(voice.hz * 2) * 0.15f;
    out[i] += s * level.next() * voice.velocity;
  }
}

void sawBass(Samples& out, const Voice& voice) {
  AdsrPlayer level({.attack = 0.003f, .decay = 0.15f, .sustain = 0.7f, .release = 0.04f}, voice.held);
  Noise noise(voice.seed);
  // Random start phases keep the two saws from lining up at the start of each note. The draws
  // happen in declaration order, so reordering these lines changes the sound for a given seed.
  Oscillator a(Wave::Saw, noise.uniform());
  Oscillator b(Wave::Saw, noise.uniform());
  Oscillator sub(Wave::Sine);
  Svf filter;
  Decay snap(0.07f);
  const Saturator grit(1.5f);
  const int end = endOf(out, voice, level.length());
  for (int i = voice.start, n = 0; i < end; ++i, ++n) {
    // Stepped on every sample, outside the retune check; inside it, the envelope would run eight
    // times too slowly.
    const float opening = snap.next();
    if (n % 8 == 0) filter.set(voice.hz * 1.5f + 2200 * opening, 2.2f);
    const float raw = a.saw(voice.hz * 0.997f) + b.saw(voice.hz * 1.003f);
    // The sub, an octave below, bypasses both filter and saturator, so the bottom end keeps its
    // level while the cutoff moves.
    const float s = grit(filter.lowpass(raw * 0.5f) * 1.4f) + sub.sine(voice.hz * 0.5f) * 0.45f;
    out[i] += s * level.next() * voice.velocity;
  }
}

namespace {

// Filled by position in pad and darkPad. The fields are all floats, so a changed order would still
// compile and silently swap values.
struct PadSound {
  float attack, release, cutoffHz, cents, wobbleHz;
};

void padVoice(Samples& out, const Voice& voice, const PadSound& sound) {
  constexpr int kControlStep = 16;
  AdsrPlayer level({.attack = sound.attack, .decay = 1.0f, .sustain = 0.9f, .release = sound.release},
                   voice.held);
  Noise noise(voice.seed);
  // A braced list is evaluated left to right, so the three draws, and the phases they give, come
  // in the same order on every compiler.
  Oscillator saws[3] = {Oscillator(Wave::Saw, noise.uniform()), Oscillator(Wave::Saw, noise.uniform()),
                        Oscillator(Wave::Saw, noise.uniform())};
  // Equal ratios below and above the note: 9 cents gives about 0.9948 and 1.0052, with the middle
  // saw in tune.
  const float detune[3] = {std::exp2(-sound.cents / 1200), 1, std::exp2(sound.cents / 1200)};
  Oscillator wobble(Wave::Sine, noise.uniform());
  Svf filter;
  const int end = endOf(out, voice, level.length());
  for (int i = voice.start, n = 0; i < end; ++i, ++n) {
    if (n % kControlStep == 0) {
      // The wobble advances once per 16 samples, so its frequency is multiplied by 16 to keep real
      // time. It moves the cutoff by a quarter either way: 1050 to 1750 Hz around 1400.
      filter.set(sound.cutoffHz * (1 + 0.25f * wobble.next(sound.wobbleHz * kControlStep)), 0.9f);
    }
    float s = 0;
    for (int k = 0; k < 3; ++k) s += saws[k].saw(voice.hz * detune[k]);
    out[i] += filter.lowpass(s * 0.33f) * level.next() * voice.velocity;
  }
}

}  // namespace

void pad(Samples& out, const Voice& voice) { padVoice(out, voice, {0.35f, 0.9f, 1400, 9, 0.3f}); }
void darkPad(Samples& out, const Voice& voice) { padVoice(out, voice, {0.8f, 1.4f, 700, 14, 0.15f}); }

void pluck(Samples& out, const Voice& voice) {
  // The held time only moves the cut-off point; the level envelope is not told of it, so a longer
  // note does not sustain.
  const int length = voice.held + sampleCount(0.45f);
  const Closing closing(length);
  Noise noise(voice.seed);
  Oscillator saw(Wave::Saw, noise.uniform());
  Oscillator square(Wave::Square, noise.uniform());
  Svf filter;
  Strike level(0.002f, 0.16f);
  Decay opening(0.05f);
  // Drawn once per voice, so both oscillators share the drift and the note stays steady. Three
  // cents is a factor of at most about 1.0017.
  const float hz = voice.hz * drift(noise, 3);
  const int end = endOf(out, voice, length);
  for (int i = voice.start, n = 0; i < end; ++i, ++n) {
    const float open = opening.next();
    if (n % 8 == 0) filter.set(hz * 1.2f + 4500 * open, 1.1f);
    const float s = filter.lowpass(saw.saw(hz) * 0.6f + square.square(hz * 1.001f) * 0.3f);
    out[i] += s * level.next() * voice.velocity * closing.at(n);
  }
}

void bell(Samples& out, const Voice& voice) {
  const int length = sampleCount(1.3f);
  const Closing closing(length);
  Oscillator carrier(Wave::Sine);
  Oscillator modulator(Wave::Sine);
  Strike level(0.002f, 0.38f);
  Decay brightness(0.25f);
  const int end = endOf(out, voice, length);
  for (int i = voice.start, n = 0; i < end; ++i, ++n) {
    // The modulation (in cycles) fades faster than the tone: bright strike, pure ring.
    const float index = 0.02f + 0.22f * brightness.next();
    // At a ratio of 3.5 the sidebands fall at 2.5, 4.5, 6 and 8 times the pitch, partly off the
    // harmonic series, which gives the metallic ring.
    const float s = carrier.sine(voice.hz, index * modulator.sine(voice.hz * 3.5f));
    out[i] += s * level.next() * voice.velocity * closing.at(n);
  }
}

void lead(Samples& out, const Voice& voice) {
  AdsrPlayer level({.attack = 0.012f, .decay = 0.25f, .sustain = 0.75f, .release = 0.15f}, voice.held);
  Noise noise(voice.seed);
  Oscillator saw(Wave::Saw, noise.uniform());
  Oscillator square(Wave::Square, noise.uniform());
  Oscillator vibrato(Wave::Sine);
  Svf filter;
  // Set once, as this cutoff does not move. The cap takes over for notes above about 833 Hz.
  filter.set(std::min(voice.hz * 6, 5000.0f), 1.2f);
  const int vibratoDelay = sampleCount(0.18f), vibratoRise = sampleCount(0.3f);
  const int end = endOf(out, voice, level.length());
  for (int i = voice.start, n = 0; i < end; ++i, ++n) {
    // Zero for the first 7938 samples, then rising over 13230 to 0.6 percent, roughly 10 cents. At
    // sample 14553 it is halfway, 0.003.
    const float depth = std::clamp(static_cast<float>(n - vibratoDelay) / vibratoRise, 0.0f, 1.0f) * 0.006f;
    const float hz = voice.hz * (1 + depth * vibrato.sine(5.5f));
    const float s = filter.lowpass(saw.saw(hz) * 0.55f + square.square(hz * 0.5f) * 0.3f);
    out[i] += s * level.next() * voice.velocity;
  }
}

void stab(Samples& out, const Voice& voice) {
  AdsrPlayer level({.attack = 0.004f, .decay = 0.12f, .sustain = 0.3f, .release = 0.1f}, voice.held);
  Noise noise(voice.seed);
  Oscillator a(Wave::Saw, noise.uniform());
  Oscillator b(Wave::Saw, noise.uniform());
  Svf filter;
  Decay opening(0.06f);
  const int end = endOf(out, voice, level.length());
  for (int i = voice.start, n = 0; i < end; ++i, ++n) {
    const float open = opening.next();
    // A 440 Hz note closes from 3380 Hz, at an envelope value of 1, towards 880 Hz.
    if (n % 8 == 0) filter.set(voice.hz * 2 + 2500 * open, 1.4f);
    const float s = filter.lowpass(a.saw(voice.hz * 0.996f) * 0.5f + b.saw(voice.hz * 1.004f) * 0.5f);
    out[i] += s * level.next() * voice.velocity;
  }
}

}  // namespace content::synth
