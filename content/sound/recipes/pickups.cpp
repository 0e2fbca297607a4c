/*
 * Builds short, bright sounds for coins, health, items and a ringing telephone. Most are a few
 * pitched notes on a timeline with a little noise for texture, while the telephone repeats one
 * strike across a buffer by hand. pickupRecipes lists them by name.
 */
#include "content/sound/recipes/sound_parts.h"
#include "content/sound/sound_recipe.h"
#include "content/sound/synth/envelope.h"
#include "content/sound/synth/instruments.h"

namespace content {

using namespace parts;
using synth::Samples;
using synth::Wave;

namespace {

// The classic two-note blip, a fourth up: small, bright, instantly readable as "money".
Samples coinPickup() {
  // The first note ends at 0.08 s and the second starts at 0.07 s. That overlap matches the 0.01 s
  // fade tone puts at its end, so one note fades as the other comes in and no gap opens.
  return Layers()
      .at(0,
          tone({.wave = Wave::Square,
                .seconds = 0.08f,
                .fromHz = 988,
                .toHz = 988,
                .attack = 0.002f,
                .brightHz = 5000}),
          0.6f)
      .at(0.07f,
          tone({.wave = Wave::Square,
                .seconds = 0.26f,
                .fromHz = 1319,
                .toHz = 1319,
                .attack = 0.002f,
                .decay = 0.09f,
                .brightHz = 5000}),
          0.6f)
      .take();
}

// Black-market money is rarer: a richer bell arpeggio with a glint of sparkle.
Samples blackMarketCoinPickup() {
  // The quiet square wave at 1319 Hz doubles the first bell note, E6, and gives the soft bell the
  // bite of the ordinary coin.
  return withRoom(
      Layers()
          .at(0, play(synth::bell, {{0, 88}, {0.06f, 92}, {0.12f, 95}}, 0.7f))  // E6 G#6 B6
          .at(0,
              tone({.wave = Wave::Square,
                    .seconds = 0.1f,
                    .fromHz = 1319,
                    .toHz = 1319,
                    .attack = 0.002f,
                    .decay = 0.04f,
                    .brightHz = 4000}),
              0.3f)
          .at(0.1f,
              debris(
                  {.count = 6, .seconds = 0.3f, .spread = 0.2f, .lowHz = 6000, .highHz = 9000, .seed = 601}),
              0.15f)
          .take(),
      0.25f, 0.5f, 0.3f);
}

Samples healthPickup() {
  // The sine glides from 523 to 784 Hz, which is the same C5 to G5 that the plucks play as
  // separate notes, so it joins them into one rising gesture.
  return withRoom(
      Layers()
          .at(0, play(synth::pluck, {{0, 72, 0.8f}, {0.09f, 79, 0.9f, 0.2f}}, 0.5f))  // C5 G5
          .at(0, tone({.seconds = 0.4f, .fromHz = 523, .toHz = 784, .attack = 0.02f, .decay = 0.15f}), 0.4f)
          .at(0, thump({.seconds = 0.15f, .fromHz = 180, .toHz = 110, .decay = 0.04f}), 0.3f)
          .take(),
      0.25f, 0.5f, 0.3f);
}

Samples itemPickup() {
  // The sweep climbs an octave and is still sounding when the steady triangle note takes over at
  // 0.09 s.
  return Layers()
      .at(0, click({.hz = 2200, .seconds = 0.05f, .seed = 611}), 0.5f)
      .at(0.01f, tone({.seconds = 0.1f, .fromHz = 600, .toHz = 1200, .attack = 0.003f, .decay = 0.05f}), 0.7f)
      .at(0.09f,
          tone({.wave = Wave::Triangle,
                .seconds = 0.2f,
                .fromHz = 1568,
                .toHz = 1568,
                .attack = 0.003f,
                .decay = 0.06f}),
          0.6f)
      .take();
}

// An old bell telephone: a hammer striking two bells twenty times a second, two rings.
Samples phoneRing() {
  Samples out = synth::silence(1.5f);
  // Made once and reused, so all the strikes are identical. Each lasts 0.12 s but they come 0.05 s
  // apart, so they overlap into a continuous trill.
  const Samples strike = ring({.partialsHz = {1400, 1750, 3150, 4600}, .seconds = 0.12f, .decay = 0.03f});
  // Nine strikes span 0.4 s, so the first ring dies out by 0.52 s and the second runs from 0.65 to
  // 1.17 s. The rest of the 1.5 s is silence.
  for (float ringStart : {0.0f, 0.65f}) {
    for (int k = 0; k < 9; ++k) synth::mixInto(out, strike, synth::sampleCount(ringStart + k * 0.05f));
  }
  // Holds the length at 1.5 s even if the strikes are later moved or added to near the end.
  out.resize(synth::sampleCount(1.5f));
  return out;
}

}  // namespace

std::vector<SoundRecipe> pickupRecipes() {
  return {
      {"coin_pickup", SoundFamily::Effect, coinPickup},
      {"bm_coin_pickup", SoundFamily::Effect, blackMarketCoinPickup},
      {"health_pickup", SoundFamily::Effect, healthPickup},
      {"item_pickup", SoundFamily::Effect, itemPickup},
      {"phone_ring", SoundFamily::Effect, phoneRing},
  };
}

}  // namespace content
