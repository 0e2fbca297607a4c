/*
 * Builds each weapon sound as a buffer of samples and lists the builders in a table the sound
 * catalog runs. The firearms share one builder that mixes noise, a falling sine and a tail, then
 * saturates the sum; handling and knife sounds are placed straight onto a timeline, at times
 * counted from the start of the sound. The beam and flame are computed sample by sample, with
 * extra length at the end that is spent on closing the loop. Final loudness is set later by the
 * catalog, so gains here only balance parts within one sound.
 */
#include <algorithm>
#include <cmath>

#include "content/sound/recipes/sound_parts.h"
#include "content/sound/sound_recipe.h"
#include "content/sound/synth/effects.h"
#include "content/sound/synth/envelope.h"
#include "content/sound/synth/filter.h"
#include "content/sound/synth/noise.h"

namespace content {

using namespace parts;
using synth::Samples;

namespace {

// Every gunshot is a snap (the first few milliseconds, bright and loud), a body of closing noise, a thump for
// weight and the room answering; the guns differ in proportions. The snap leads, so shots stay crisp on small
// speakers and do not turn to mud when many fire at once.
struct Gunshot {
  // The snap uses this seed, the body seed + 1 and the tail seed + 2, so the three layers do not
  // repeat the same noise.
  uint32_t seed = 1;
  float seconds = 0.3f;
  // The decay fields are time constants in seconds, not lengths: after 7 ms the snap is down to
  // about 37%.
  float snapDecay = 0.007f;
  float bodyDecay = 0.035f;
  float bodyBrightHz = 5000;
  float bodyDarkHz = 700;
  // Starting pitch; the thump falls to 0.35 of it, here from 170 to 59.5 Hz.
  float thumpHz = 170;
  // Also sets the thump's length, five time constants: 0.05 gives 0.25 s, by which point the level
  // is under 1%.
  float thumpDecay = 0.05f;
  float thumpGain = 0.35f;
  // The tail's time constant is a quarter of this, so 0.4 s decays with 0.1 s and lengthening the
  // tail also slows its fall.
  float tailSeconds = 0.4f;
  float tailGain = 0.3f;
  float drive = 2;
};

Samples gunshot(const Gunshot& shot) {
  Samples out = Layers()
                    .at(0,
                        crack({.seconds = 0.06f,
                               .decay = shot.snapDecay,
                               .brightHz = 12000,
                               .darkHz = 3000,
                               .closeSeconds = 0.01f,
                               .highpassHz = 800,
                               .seed = shot.seed}),
                        1.6f)
                    .at(0, crack({.seconds = shot.seconds,
                                  .decay = shot.bodyDecay,
                                  .brightHz = shot.bodyBrightHz,
                                  .darkHz = shot.bodyDarkHz,
                                  .highpassHz = 150,
                                  .seed = shot.seed + 1}))
                    .at(0,
                        thump({.seconds = shot.thumpDecay * 5,
                               .fromHz = shot.thumpHz,
                               .toHz = shot.thumpHz * 0.35f,
                               .sweep = 0.02f,
                               .decay = shot.thumpDecay}),
                        shot.thumpGain)
                    .at(0.003f,
                        rumble({.seconds = shot.tailSeconds,
                                .fromHz = 3000,
                                .toHz = 400,
                                .attack = 0.004f,
                                .decay = shot.tailSeconds / 4,
                                .seed = shot.seed + 2}),
                        shot.tailGain)
                    .take();
  // Saturating the mix rather than each part lets the loud snap press down the layers beneath it,
  // so changing one gain also changes how hard the others are clipped.
  saturateAll(out, shot.drive);
  return out;
}

// Takes every default but the seed, so editing a default in Gunshot changes the rifle, along with
// any other gun that does not name that field.
Samples rifleShot() { return gunshot({.seed = 11}); }

// Shorter and higher throughout, which keeps rapid shots apart: the thump lasts 0.15 s and the
// tail 0.25 s.
Samples smgShot() {
  return gunshot({.seed = 12,
                  .seconds = 0.2f,
                  .snapDecay = 0.005f,
                  .bodyDecay = 0.022f,
                  .bodyBrightHz = 6500,
                  .bodyDarkHz = 1200,
                  .thumpHz = 220,
                  .thumpDecay = 0.03f,
                  .thumpGain = 0.25f,
                  .tailSeconds = 0.25f,
                  .tailGain = 0.22f});
}

// The click is mixed in after gunshot() has saturated its result, so the drive neither distorts it
// nor buries it under the shot.
Samples pistolShot() {
  const Samples shot = gunshot({.seed = 13,
                                .bodyDecay = 0.028f,
                                .bodyBrightHz = 4500,
                                .bodyDarkHz = 900,
                                .thumpHz = 200,
                                .thumpDecay = 0.04f,
                                .thumpGain = 0.3f,
                                .tailSeconds = 0.35f,
                                .tailGain = 0.25f});
  // The slide snapping back.
  return Layers().at(0, shot).at(0.045f, click({.hz = 3100, .seed = 14}), 0.12f).take();
}

// Names every field, so changes to the Gunshot defaults do not reach it. The thump runs 0.5 s and
// the tail decays with 0.175 s.
Samples shotgunShot() {
  return gunshot({.seed = 15,
                  .seconds = 0.6f,
                  .snapDecay = 0.01f,
                  .bodyDecay = 0.07f,
                  .bodyBrightHz = 4000,
                  .bodyDarkHz = 500,
                  .thumpHz = 130,
                  .thumpDecay = 0.1f,
                  .thumpGain = 0.5f,
                  .tailSeconds = 0.7f,
                  .tailGain = 0.45f,
                  .drive = 2.5f});
}

// Enemy guns sound further away and duller, so the player can tell incoming fire from their own.
Samples enemyShot() {
  Samples shot = gunshot({.seed = 16,
                          .snapDecay = 0.004f,
                          .bodyDecay = 0.03f,
                          .bodyBrightHz = 3500,
                          .bodyDarkHz = 600,
                          .thumpHz = 150,
                          .thumpGain = 0.3f,
                          .tailSeconds = 0.45f,
                          .tailGain = 0.45f});
  // A 4 dB lift around 1.2 kHz, then a cut above 5 kHz. Both run after the saturation, so the
  // harmonics it added are dulled too. The filters carry state from sample to sample and need the
  // buffer in order.
  synth::Biquad distance = synth::Biquad::peaking(1200, 0.8f, 4);
  synth::Biquad air = synth::Biquad::lowpass(5000);
  for (float& s : shot) s = air.process(distance.process(s));
  return shot;
}

// Two strokes: a scrape falling in pitch that ends in a latch at 0.06 s, then one rising in pitch
// that ends at 0.25 s. Parts sharing a time are heard as one impact, so move them together.
Samples shotgunPump() {
  return Layers()
      .at(0, band({.seconds = 0.1f, .fromHz = 1800, .toHz = 900, .q = 1.5f, .decay = 0.03f, .seed = 21}),
          0.4f)
      .at(0.06f, click({.hz = 1900, .seconds = 0.06f, .seed = 22}))
      .at(0.06f, ring({.partialsHz = {820, 2100, 3350}, .seconds = 0.12f, .decay = 0.03f, .seed = 23}), 0.3f)
      .at(0.2f,
          band({.seconds = 0.08f, .fromHz = 1200, .toHz = 2000, .q = 1.5f, .decay = 0.025f, .seed = 24}),
          0.4f)
      .at(0.25f, click({.hz = 1500, .seconds = 0.08f, .decay = 0.006f, .seed = 25}))
      .at(0.25f, thump({.seconds = 0.1f, .fromHz = 300, .toHz = 160, .decay = 0.02f}), 0.5f)
      .take();
}

// The bright sweep peaks at 0.45 of 0.26 s, about 0.117 s in; the lower one starts 0.02 s late and
// peaks near 0.13 s, so the two swell almost as one.
Samples knifeSwing() {
  return Layers()
      .at(0, whoosh({.seconds = 0.26f, .fromHz = 700, .toHz = 3200, .q = 2.5f, .peakAt = 0.45f, .seed = 31}))
      .at(0.02f,
          whoosh({.seconds = 0.22f, .fromHz = 300, .toHz = 900, .q = 1, .color = Color::Pink, .seed = 32}),
          0.5f)
      .take();
}

Samples knifeHit() {
  return Layers()
      .at(0, thump({.seconds = 0.18f, .fromHz = 150, .toHz = 60, .sweep = 0.02f, .decay = 0.04f}), 0.5f)
      .at(0, band({.seconds = 0.22f, .fromHz = 1400, .toHz = 350, .q = 3, .decay = 0.05f, .seed = 33}), 1.6f)
      .at(0, crack({.seconds = 0.05f, .decay = 0.006f, .brightHz = 9000, .darkHz = 3000, .seed = 34}), 0.8f)
      .take();
}

// Four contacts, at 0, 0.36, 0.6 and 0.74 s, with short slides after the first and third. Click,
// thump and ring at the same time form a single contact; shift one alone and it splits into two.
Samples reload() {
  return Layers()
      .at(0, click({.hz = 3000, .seed = 41}), 0.7f)
      .at(0.04f, band({.seconds = 0.14f, .fromHz = 1500, .toHz = 800, .q = 2, .decay = 0.04f, .seed = 42}),
          0.3f)
      .at(0.36f, thump({.seconds = 0.1f, .fromHz = 260, .toHz = 120, .decay = 0.02f}), 0.6f)
      .at(0.36f, click({.hz = 2200, .seconds = 0.08f, .decay = 0.006f, .seed = 43}))
      .at(0.36f, ring({.partialsHz = {1750, 2950, 4600}, .seconds = 0.12f, .decay = 0.03f, .seed = 44}),
          0.25f)
      .at(0.6f, click({.hz = 2600, .seed = 45}), 0.7f)
      .at(0.61f, band({.seconds = 0.1f, .fromHz = 900, .toHz = 1700, .q = 2, .decay = 0.03f, .seed = 46}),
          0.3f)
      .at(0.74f, click({.hz = 1800, .seconds = 0.1f, .decay = 0.007f, .seed = 47}))
      .at(0.74f, thump({.seconds = 0.12f, .fromHz = 320, .toHz = 150, .decay = 0.025f}), 0.5f)
      .take();
}

// The second click comes 12 ms later, four time constants into the first, which has then dropped
// to about 2%.
Samples emptyClick() {
  return Layers()
      .at(0, click({.hz = 3400, .seconds = 0.08f, .decay = 0.003f, .seed = 51}))
      .at(0.012f, click({.hz = 2300, .seconds = 0.06f, .decay = 0.002f, .seed = 52}), 0.4f)
      .take();
}

// The swish peaks at 0.08 s and is still fading when the weapon lands at 0.12 s, which ties
// movement and impact together.
Samples weaponSwitch() {
  return Layers()
      .at(0,
          whoosh(
              {.seconds = 0.16f, .fromHz = 700, .toHz = 1800, .q = 0.8f, .color = Color::Pink, .seed = 61}),
          0.5f)
      .at(0.12f, click({.hz = 2000, .seconds = 0.08f, .decay = 0.005f, .seed = 62}))
      .at(0.12f, ring({.partialsHz = {1300, 2710, 4100}, .seconds = 0.2f, .decay = 0.05f, .seed = 63}), 0.35f)
      .at(0.12f, thump({.seconds = 0.08f, .fromHz = 280, .toHz = 150, .decay = 0.015f}), 0.4f)
      .take();
}

// A beam holds a chord of buzzing saws over a whine, shimmering with crackle. Every tone makes whole cycles
// over the loop, so the seam only has to hide the crackle.
Samples beamLoop() {
  // In 2 s the saws make 220, 330 and 440 cycles, the pulse 16, the warble 12 and the whine 3520.
  // A new pitch has to be a multiple of 0.5 Hz, or its phase will jump at the seam.
  constexpr float kLoop = 2.0f, kOverlap = 0.25f;
  Samples out = synth::silence(kLoop + kOverlap);
  synth::Noise noise(71);
  synth::Oscillator root(synth::Wave::Saw), fifth(synth::Wave::Saw), octave(synth::Wave::Saw);
  synth::Oscillator whine(synth::Wave::Sine), warble(synth::Wave::Sine), pulse(synth::Wave::Sine);
  synth::Svf tone, fizz;
  tone.set(2400, 1.5f);
  fizz.set(3800, 3);
  synth::OnePole flicker(40);
  for (size_t i = 0; i < out.size(); ++i) {
    const float hum = (root.next(110) + 0.7f * fifth.next(165) + 0.5f * octave.next(220)) * 0.35f;
    const float throb = 0.8f + 0.2f * pulse.next(8);
    // The warble bends the whine by 1% either way, about 1742 to 1778 Hz, six times a second.
    const float sing = whine.next(1760 * (1 + 0.01f * warble.next(6))) * 0.25f;
    // Noise through a 40 Hz low-pass comes out very small, hence the factor 4. Its absolute value
    // drives the bursts, and the 0.3 keeps some fizz between them.
    const float crackle =
        fizz.bandpass(noise.white()) * (0.3f + 4 * std::abs(flicker.lowpass(noise.white())));
    out[i] = synth::saturate(tone.lowpass(hum) * throb + sing + crackle * 0.35f, 1.5f);
  }
  // The tones line up in phase across the seam, so linear weights, which add up to 1, hold their
  // level; an equal-power fade would make them swell there.
  synth::closeLoop(out, kOverlap, synth::Crossfade::Linear);
  return out;
}

// Burning gas: a roar whose brightness breathes at random, a hiss of gas, and pops.
Samples flameLoop() {
  // The extra 0.3 s is material for the crossfade in closeLoop().
  constexpr float kLoop = 2.5f, kOverlap = 0.3f;
  Samples out = synth::silence(kLoop + kOverlap);
  synth::Noise noise(81);
  synth::Svf roar, hiss;
  synth::OnePole breathe(3);
  hiss.set(2500, 0.8f);
  for (size_t i = 0; i < out.size(); ++i) {
    // The 3 Hz low-pass leaves only a faint slow drift, so it is scaled by 30 around 0.5 and
    // clamped. The same value moves both the roar's cutoff and its level, so brighter is also
    // louder.
    const float mood = std::clamp(0.5f + 30 * breathe.lowpass(noise.white()), 0.0f, 1.0f);
    // Svf::set() costs a tan(), so the cutoff, 450 to 1550 Hz, is refreshed every eighth sample.
    // Sample 0 is included, so the filter is set before its first use.
    if (i % 8 == 0) roar.set(450 + 1100 * mood, 1.1f);
    float s = roar.lowpass(noise.brown() + 0.25f * noise.white()) * (0.7f + 0.5f * mood);
    s += hiss.bandpass(noise.pink()) * 0.35f;
    out[i] = s;
  }
  // Pops: short bright clicks at random, some loud.
  for (float at = 0; at < kLoop + kOverlap - 0.05f; at += noise.range(0.01f, 0.12f)) {
    // Pops draw from the same generator as the roar, so changing the loop's length or its noise
    // calls also reshuffles them. The last can start just before 2.75 s and, at 0.03 s long, still
    // ends inside the 2.8 s buffer.
    synth::mixInto(
        out, click({.hz = noise.range(1500, 5000), .seconds = 0.03f, .decay = 0.002f, .seed = noise.next()}),
        synth::sampleCount(at), noise.range(0.05f, 0.3f));
  }
  // Holds the buffer to exactly loop plus overlap before the seam is closed.
  out.resize(static_cast<size_t>(synth::sampleCount(kLoop + kOverlap)));
  synth::closeLoop(out, kOverlap);
  return out;
}

}  // namespace

// Ids must be unique across all recipe lists, which soundIds() asserts. A loop needs both marks:
// the family picks its peak level, while the trailing true stops the catalog fading its edges,
// which would leave a dip at every repeat.
std::vector<SoundRecipe> weaponRecipes() {
  return {
      {"shot_rifle", SoundFamily::Effect, rifleShot},
      {"shot_smg", SoundFamily::Effect, smgShot},
      {"shot_pistol", SoundFamily::Effect, pistolShot},
      {"shot_shotgun", SoundFamily::Effect, shotgunShot},
      {"shotgun_pump", SoundFamily::Effect, shotgunPump},
      {"shot_enemy", SoundFamily::Effect, enemyShot},
      {"beam_loop", SoundFamily::Loop, beamLoop, true},
      {"flame_loop", SoundFamily::Loop, flameLoop, true},
      {"knife_swing", SoundFamily::Effect, knifeSwing},
      {"knife_hit", SoundFamily::Effect, knifeHit},
      {"reload", SoundFamily::Effect, reload},
      {"empty_click", SoundFamily::Effect, emptyClick},
      {"weapon_switch", SoundFamily::Effect, weaponSwitch},
  };
}

}  // namespace content
