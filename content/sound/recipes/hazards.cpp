/*
 * Builds hazard sounds such as blasts, mines, a turret and a fire from noise and oscillators, and
 * lists them by name for the rest of the program. Most functions place parts from the parts
 * namespace on a timeline with Layers, giving a start time in seconds, a sound and often a level,
 * and then take the mix. Some add a room afterwards, and the fire is written sample by sample.
 * Each function works on its own buffers and fixed seeds, so the functions can run in any order.
 * hazardRecipes ties them to their names.
 */
#include <algorithm>

#include "content/sound/recipes/sound_parts.h"
#include "content/sound/sound_recipe.h"
#include "content/sound/synth/envelope.h"
#include "content/sound/synth/filter.h"
#include "content/sound/synth/noise.h"

namespace content {

using namespace parts;
using synth::Samples;

namespace {

// A blast: the crack of the front, a sub-bass punch, a roar in the mids (what small speakers can play), then
// rubble rolling away under falling debris.
Samples blast(uint32_t seed, float seconds) {
  // The crack and thump keep fixed lengths, while roar, rumble and debris scale with seconds. For
  // seconds = 2 the roar lasts 1.2 s, the rumble 2 s with a decay of 0.5, and the debris starts
  // are spread over 1 s. The noisy parts use seed to seed + 3, so that they do not repeat the same
  // noise; a new noisy layer needs its own offset.
  Samples out =
      Layers()
          .at(0,
              crack({.seconds = 1.0f,
                     .decay = 0.12f,
                     .brightHz = 8000,
                     .darkHz = 600,
                     .closeSeconds = 0.2f,
                     .highpassHz = 60,
                     .seed = seed}),
              1.6f)
          .at(0,
              thump({.seconds = 1.2f, .fromHz = 95, .toHz = 32, .sweep = 0.12f, .decay = 0.3f, .drive = 2}),
              0.6f)
          .at(0.01f,
              band({.seconds = seconds * 0.6f,
                    .fromHz = 900,
                    .toHz = 300,
                    .q = 0.7f,
                    .color = Color::Pink,
                    .attack = 0.01f,
                    .decay = seconds / 6,
                    .seed = seed + 3}),
              0.8f)
          .at(0.005f,
              rumble({.seconds = seconds,
                      .fromHz = 1500,
                      .toHz = 150,
                      .attack = 0.02f,
                      .decay = seconds / 4,
                      .seed = seed + 1}),
              0.7f)
          .at(0.05f,
              debris({.count = 30,
                      .seconds = seconds * 0.7f,
                      .spread = seconds * 0.5f,
                      .lowHz = 1200,
                      .highHz = 5000,
                      .seed = seed + 2}),
              0.5f)
          .take();
  // The drive comes before the room, so the reverb is fed the thickened mix but its own output is
  // not distorted. Swapping the two would drive the tail as well.
  saturateAll(out, 2.5f);
  return withRoom(out, 0.2f, 0.7f, 0.4f);
}

Samples explosion() { return blast(401, 2.0f); }

// A tank bursting: the blast with a torn-metal groan and a burning whoosh after it.
Samples oilTankBlast() {
  // The blast arrives already saturated and with its room, so the groan and whoosh are laid over
  // it dry and undriven. Both end before it does: the whoosh stops at 2.15 s, while the blast's
  // rumble alone runs past 2.3 s.
  return Layers()
      .at(0, blast(411, 2.3f))
      .at(0.02f,
          ring({.partialsHz = {180, 412, 771, 1130, 1687}, .seconds = 1.6f, .decay = 0.45f, .seed = 412}),
          0.35f)
      .at(0.15f,
          whoosh({.seconds = 2.0f,
                  .fromHz = 700,
                  .toHz = 250,
                  .q = 0.8f,
                  .color = Color::Pink,
                  .peakAt = 0.2f,
                  .seed = 413}),
          0.6f)
      .take();
}

Samples grenadePin() {
  // Two events: the pin's snap at 0, made of a click and a ring together, then a second, lighter
  // ring 0.11 s later. The first ring is still sounding when the second starts, so they overlap.
  return Layers()
      .at(0, click({.hz = 3500, .seconds = 0.05f, .decay = 0.003f, .seed = 421}))
      .at(0, ring({.partialsHz = {2750, 4450, 6210}, .seconds = 0.3f, .decay = 0.08f, .seed = 422}), 0.4f)
      .at(0.11f, ring({.partialsHz = {3900, 5600}, .seconds = 0.35f, .decay = 0.12f, .seed = 423}), 0.35f)
      .take();
}

Samples grenadeBounce() {
  // The thump gives the body weight and the ring its hollow metal. The ring's short decay of 0.05
  // keeps the bounce a clank rather than a chime.
  return Layers()
      .at(0, thump({.seconds = 0.12f, .fromHz = 280, .toHz = 180, .decay = 0.03f}))
      .at(0, ring({.partialsHz = {620, 1580, 2490, 3810}, .seconds = 0.3f, .decay = 0.05f, .seed = 431}),
          0.6f)
      .at(0, click({.hz = 2500, .seconds = 0.04f, .seed = 432}), 0.6f)
      .take();
}

// A steady pitch, since both ends of the sweep are the same, with a quiet third harmonic to give
// it an edge. For 2093 Hz the harmonic lies at 6279 Hz.
Samples beep(float hz, float seconds) {
  return Layers()
      .at(0, tone({.seconds = seconds, .fromHz = hz, .toHz = hz, .attack = 0.003f}))
      .at(0, tone({.seconds = seconds, .fromHz = hz * 3, .toHz = hz * 3, .attack = 0.003f}), 0.15f)
      .take();
}

Samples mineBeep() {
  Samples out = beep(2093, 0.09f);
  // Pads the 0.09 s tone with 0.06 s of silence, so the sound's length is 0.15 s and a repeat
  // started at its end leaves a gap between beeps.
  out.resize(synth::sampleCount(0.15f), 0.0f);
  return out;
}

Samples mineArm() {
  // Two beeps a fourth apart, then a mechanical latch at 0.26 s. The second beep has the pitch of
  // mineBeep, which links arming to the later warning. The first ends at 0.07 s and the second
  // starts at 0.12 s, so they stay separate.
  return Layers()
      .at(0, beep(1568, 0.07f), 0.8f)
      .at(0.12f, beep(2093, 0.07f), 0.8f)
      .at(0.26f, click({.hz = 2200, .seconds = 0.08f, .decay = 0.005f, .seed = 441}))
      .at(0.26f, thump({.seconds = 0.08f, .fromHz = 300, .toHz = 180, .decay = 0.015f}), 0.5f)
      .take();
}

// The defusal bomb's clock: a tick with a faint electronic chirp.
Samples bombTick() {
  return Layers()
      .at(0, click({.hz = 1800, .seconds = 0.06f, .decay = 0.004f, .seed = 451}))
      .at(0, tone({.seconds = 0.05f, .fromHz = 3200, .toHz = 3000, .attack = 0.001f, .decay = 0.01f}), 0.25f)
      .take();
}

Samples turretShot() {
  // The report, the falling square wave and the thump share time 0 so that they fuse into one
  // shot. The click at 0.05 s stands apart as the action moving.
  return Layers()
      .at(0, crack({.seconds = 0.18f, .decay = 0.02f, .brightHz = 8000, .darkHz = 1500, .seed = 461}))
      .at(0,
          tone({.wave = synth::Wave::Square,
                .seconds = 0.12f,
                .fromHz = 900,
                .toHz = 280,
                .attack = 0.001f,
                .decay = 0.03f,
                .brightHz = 4000}),
          0.4f)
      .at(0, thump({.seconds = 0.12f, .fromHz = 200, .toHz = 80, .decay = 0.03f}), 0.5f)
      .at(0.05f, click({.hz = 2700, .seed = 462}), 0.3f)
      .take();
}

Samples laserZap() {
  Samples zap = tone({.wave = synth::Wave::Saw,
                      .seconds = 0.22f,
                      .fromHz = 2600,
                      .toHz = 220,
                      .attack = 0.001f,
                      .decay = 0.07f,
                      .brightHz = 7000});
  // Ring-modulating the sweep against a fixed tone gives the electric buzz.
  synth::Oscillator buzz(synth::Wave::Sine);
  // The factor runs from 0.2 to 1.0, so the sweep dips 95 times a second without falling silent or
  // changing sign, and its own pitch stays audible under the buzz. Only this layer is modulated;
  // the two added below stay smooth.
  for (float& s : zap) s *= 0.6f + 0.4f * buzz.next(95);
  return withRoom(
      Layers()
          .at(0, zap)
          .at(0, tone({.seconds = 0.2f, .fromHz = 4200, .toHz = 600, .attack = 0.001f, .decay = 0.05f}), 0.4f)
          .at(0, band({.seconds = 0.12f, .fromHz = 6000, .toHz = 3000, .q = 2, .decay = 0.02f, .seed = 471}),
              0.3f)
          .take(),
      0.2f, 0.4f, 0.2f);
}

// A fire: a low bed of flame, breathing, with crackles at random and now and then a louder pop.
Samples fireCrackle() {
  constexpr float kLoop = 3.0f, kOverlap = 0.3f;
  // Renders 3.3 s for a 3 s loop; the extra 0.3 s is the overlap handed to closeLoop at the end.
  Samples out = synth::silence(kLoop + kOverlap);
  synth::Noise noise(481);
  synth::Svf bed, flicker;
  bed.set(600, 0.7f);
  synth::OnePole breathe(1.5f);
  for (size_t i = 0; i < out.size(); ++i) {
    // White noise below about 1.5 Hz is very weak, hence the factor of 40. The clamp keeps the
    // flame from dying out or swelling past full level.
    const float mood = std::clamp(0.5f + 40 * breathe.lowpass(noise.white()), 0.1f, 1.0f);
    // The same mood moves both pitch and level of the flicker: its centre goes from 990 Hz at mood
    // 0.1 to 1800 Hz at mood 1. Setting the filter every eighth sample saves work, and mood
    // changes far too slowly for the steps to matter.
    if (i % 8 == 0) flicker.set(900 + 900 * mood, 1.2f);
    out[i] = bed.lowpass(noise.brown()) * 0.5f + flicker.bandpass(noise.pink()) * 0.45f * mood;
  }
  // Gaps average 0.08 s, which gives about forty crackles. Starts stay below 3.25 s, so the last
  // 0.04 s click ends before the buffer does at 3.3 s.
  for (float at = 0; at < kLoop + kOverlap - 0.05f; at += noise.range(0.02f, 0.14f)) {
    // About one crackle in eight is a pop: lower, longer and louder than the rest.
    const bool pop = noise.chance(0.12f);
    synth::mixInto(out,
                   click({.hz = pop ? noise.range(700, 1500) : noise.range(1800, 6000),
                          .seconds = 0.04f,
                          .decay = pop ? 0.006f : noise.range(0.001f, 0.003f),
                          .seed = noise.next()}),
                   synth::sampleCount(at), pop ? noise.range(0.5f, 0.9f) : noise.range(0.08f, 0.35f));
  }
  // Fixes the length at exactly loop plus overlap before the ends are joined, whatever the mixing
  // did to the buffer. closeLoop has to come last, since anything mixed in afterwards could break
  // the seam.
  out.resize(static_cast<size_t>(synth::sampleCount(kLoop + kOverlap)));
  synth::closeLoop(out, kOverlap);
  return out;
}

Samples doorBreach() {
  // The crack is highpassed at 120 Hz, which leaves the low end to the thump. The debris starts
  // 0.02 s late so that the hit is heard before the splinters, and the room is applied to the
  // whole mix.
  return withRoom(
      Layers()
          .at(0,
              crack({.seconds = 0.4f,
                     .decay = 0.04f,
                     .brightHz = 5500,
                     .darkHz = 900,
                     .highpassHz = 120,
                     .seed = 491}),
              1.5f)
          .at(0, ring({.partialsHz = {210, 540, 930, 1480}, .seconds = 0.3f, .decay = 0.06f, .seed = 492}),
              0.7f)
          .at(0,
              thump({.seconds = 0.45f, .fromHz = 120, .toHz = 45, .sweep = 0.04f, .decay = 0.1f, .drive = 2}),
              0.5f)
          .at(0.02f,
              debris({.count = 16,
                      .seconds = 0.6f,
                      .spread = 0.45f,
                      .lowHz = 1800,
                      .highHz = 4500,
                      .seed = 493}),
              0.7f)
          .take(),
      0.25f, 0.6f, 0.4f);
}

Samples wallCrumble() {
  // Low chunks and high grit are mixed on their own first, so the single level of 1.6 below lifts
  // both and keeps their balance. Start times add up: the grit begins at 0.05 + 0.02 = 0.07 s.
  Samples rubble =
      Layers()
          .at(0,
              debris(
                  {.count = 22, .seconds = 1.6f, .spread = 1.3f, .lowHz = 700, .highHz = 2500, .seed = 501}),
              0.7f)
          .at(0.05f,
              debris(
                  {.count = 30, .seconds = 1.6f, .spread = 1.4f, .lowHz = 2500, .highHz = 6000, .seed = 502}),
              0.35f)
          .take();
  // Two dust layers surround the rubble: a low brown one from the start, and a faint, brighter
  // pink one from 0.1 s that hangs in the air.
  return Layers()
      .at(0,
          thump({.seconds = 0.6f, .fromHz = 85, .toHz = 38, .sweep = 0.05f, .decay = 0.15f, .drive = 1.8f}),
          0.5f)
      .at(0,
          whoosh({.seconds = 1.8f,
                  .fromHz = 400,
                  .toHz = 150,
                  .q = 0.7f,
                  .color = Color::Brown,
                  .peakAt = 0.15f,
                  .seed = 503}),
          0.6f)
      .at(0.02f, rubble, 1.6f)
      .at(0.1f,
          whoosh({.seconds = 1.5f,
                  .fromHz = 2500,
                  .toHz = 1200,
                  .q = 0.8f,
                  .color = Color::Pink,
                  .peakAt = 0.2f,
                  .seed = 504}),
          0.2f)
      .take();
}

}  // namespace

// Pairs each name with a function and does not call it, so building the list synthesises nothing.
// The functions listed take no arguments, which is why blast and beep appear only through
// wrappers. The fire alone is a Loop and carries the extra true; it is also the one sound here
// that goes through closeLoop.
std::vector<SoundRecipe> hazardRecipes() {
  return {
      {"explosion", SoundFamily::Effect, explosion},
      {"grenade_pin", SoundFamily::Effect, grenadePin},
      {"grenade_bounce", SoundFamily::Effect, grenadeBounce},
      {"mine_beep", SoundFamily::Effect, mineBeep},
      {"mine_arm", SoundFamily::Effect, mineArm},
      {"bomb_tick", SoundFamily::Effect, bombTick},
      {"turret_shot", SoundFamily::Effect, turretShot},
      {"laser_zap", SoundFamily::Effect, laserZap},
      {"fire_crackle", SoundFamily::Loop, fireCrackle, true},
      {"oil_tank_blast", SoundFamily::Effect, oilTankBlast},
      {"door_breach", SoundFamily::Effect, doorBreach},
      {"wall_crumble", SoundFamily::Effect, wallCrumble},
  };
}

}  // namespace content
