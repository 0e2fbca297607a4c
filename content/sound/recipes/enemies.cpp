/*
 * Makes the voices, bites and falls of enemies by stacking short synthesised parts. Layers places
 * each part at a start time in seconds, with an optional level, and take() hands back the mix. The
 * two deaths share bodyFall as their ending, and the table at the bottom ties each finished sound
 * to its id. Seeds are fixed numbers, so changing one changes how that sound comes out.
 */
#include "content/sound/recipes/sound_parts.h"
#include "content/sound/sound_recipe.h"

namespace content {

using namespace parts;
using synth::Samples;

namespace {

// A low thump with a scatter of debris 10 ms behind it. The seed reaches only the debris, so the
// two deaths share the same thump but not the same grit.
Samples bodyFall(uint32_t seed) {
  return Layers()
      .at(0, thump({.seconds = 0.35f, .fromHz = 100, .toHz = 42, .decay = 0.08f, .drive = 1.5f}), 0.45f)
      .at(0.01f,
          debris({.count = 6, .seconds = 0.3f, .spread = 0.15f, .lowHz = 1500, .highHz = 4000, .seed = seed}),
          0.5f)
      .take();
}

// The voice lasts 0.6 s and the body lands at 0.5 s, so the cry is still fading when the thump
// starts and no gap opens between them.
Samples enemyDeath() {
  return Layers()
      .at(0, vocal({.seconds = 0.6f,
                    .fromHz = 150,
                    .toHz = 90,
                    .bend = 0.12f,
                    .from = kAh,
                    .to = kUh,
                    .attack = 0.02f,
                    .release = 0.3f,
                    .roughness = 0.3f,
                    .breath = 0.3f,
                    .seed = 301}))
      .at(0.5f, bodyFall(302))
      .take();
}

// Groans: a low, creaking voice with a wet breath. Each has its own contour.
Samples zombieGroan1() {
  return vocal({.seconds = 1.3f,
                .fromHz = 88,
                .toHz = 70,
                .bend = 0.15f,
                .from = kOh,
                .to = kAh,
                .attack = 0.15f,
                .release = 0.45f,
                .roughness = 0.8f,
                .breath = 0.5f,
                .seed = 311});
}

// The longest and lowest of the three groans, 1.6 s from 72 down to 62 Hz, with the slowest attack
// and the most breath.
Samples zombieGroan2() {
  return vocal({.seconds = 1.6f,
                .fromHz = 72,
                .toHz = 62,
                .bend = 0.35f,
                .from = kOo,
                .to = kAh,
                .attack = 0.3f,
                .release = 0.6f,
                .roughness = 0.7f,
                .breath = 0.6f,
                .seed = 321});
}

// The shortest, highest and roughest groan: it starts within 0.05 s and drops 35 Hz, against 18
// and 10 for the others.
Samples zombieGroan3() {
  return vocal({.seconds = 0.9f,
                .fromHz = 115,
                .toHz = 80,
                .bend = 0.1f,
                .from = kEh,
                .to = kAh,
                .attack = 0.05f,
                .release = 0.3f,
                .roughness = 0.9f,
                .breath = 0.45f,
                .seed = 331});
}

// Three short bursts at 0, 40 and 90 ms, each sweeping downwards, make the teeth; the click
// sharpens the first. The longer 900 to 300 Hz band and a growl at half level run beneath and tie
// them together.
Samples zombieBite() {
  return Layers()
      .at(0, click({.hz = 3500, .seconds = 0.04f, .decay = 0.002f, .seed = 341}), 0.6f)
      .at(0, band({.seconds = 0.08f, .fromHz = 2600, .toHz = 1800, .q = 2, .decay = 0.015f, .seed = 342}))
      .at(0.04f, band({.seconds = 0.08f, .fromHz = 2000, .toHz = 1400, .q = 2, .decay = 0.015f, .seed = 343}),
          0.8f)
      .at(0.09f, band({.seconds = 0.08f, .fromHz = 2300, .toHz = 1500, .q = 2, .decay = 0.012f, .seed = 344}),
          0.7f)
      .at(0.02f, band({.seconds = 0.3f, .fromHz = 900, .toHz = 300, .q = 3, .decay = 0.08f, .seed = 345}),
          0.8f)
      .at(0.0f,
          vocal({.seconds = 0.3f,
                 .fromHz = 125,
                 .toHz = 105,
                 .from = kEh,
                 .to = kAh,
                 .attack = 0.02f,
                 .release = 0.12f,
                 .roughness = 1.0f,
                 .breath = 0.6f,
                 .seed = 346}),
          0.5f)
      .take();
}

Samples zombieDeath() {
  Samples gurgle = band(
      {.seconds = 0.9f, .fromHz = 500, .toHz = 300, .q = 6, .attack = 0.1f, .decay = 0.35f, .seed = 352});
  // Bubbles: the gurgle chopped by a fast, uneven flutter.
  synth::Oscillator flutter(synth::Wave::Sine);
  // The sine is scaled to a gain between 0 and 1. Its rate climbs from 11 Hz to almost 15 over
  // 5000 samples, then drops back: at i = 2500 it is 11 + 4 x 2500 / 5000 = 13 Hz. The float
  // divisor keeps the climb smooth, where an integer one would move in whole hertz.
  for (size_t i = 0; i < gurgle.size(); ++i)
    gurgle[i] *= 0.5f + 0.5f * flutter.next(11 + 4 * (i % 5000) / 5000.0f);
  // The gurgle starts at 0.3 s and lasts 0.9 s, so it ends with the voice at 1.2 s. The fall and
  // its wet slap share 0.95 s so that they sound like one impact; move them together.
  return Layers()
      .at(0, vocal({.seconds = 1.2f,
                    .fromHz = 95,
                    .toHz = 50,
                    .bend = 0.2f,
                    .from = kAh,
                    .to = kOo,
                    .attack = 0.05f,
                    .release = 0.5f,
                    .roughness = 1.0f,
                    .breath = 0.6f,
                    .seed = 351}))
      .at(0.3f, gurgle, 0.5f)
      .at(0.95f, bodyFall(353))
      .at(0.95f,
          band({.seconds = 0.25f, .fromHz = 1000, .toHz = 300, .q = 2.5f, .decay = 0.06f, .seed = 354}), 0.6f)
      .take();
}

}  // namespace

std::vector<SoundRecipe> enemyRecipes() {
  // bodyFall has no entry because it is only a layer of the two deaths, and its seed parameter
  // sets it apart from the functions listed here, which take no arguments.
  return {
      {"enemy_death", SoundFamily::Effect, enemyDeath},
      {"zombie_groan_1", SoundFamily::Effect, zombieGroan1},
      {"zombie_groan_2", SoundFamily::Effect, zombieGroan2},
      {"zombie_groan_3", SoundFamily::Effect, zombieGroan3},
      {"zombie_bite", SoundFamily::Effect, zombieBite},
      {"zombie_death", SoundFamily::Effect, zombieDeath},
  };
}

}  // namespace content
