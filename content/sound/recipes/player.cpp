/*
 * Builds the player's own sounds: steps, dash, hurt, death, healing and shield. Steps come from
 * one shared builder fed with different settings, the cries come from the vocal synthesiser, and
 * the rest are layered tones, sweeps and bells. Some are finished in a room. playerRecipes lists
 * them by name.
 */
#include "content/sound/recipes/sound_parts.h"
#include "content/sound/sound_recipe.h"
#include "content/sound/synth/instruments.h"

namespace content {

using namespace parts;
using synth::Samples;

namespace {

// Three steps that differ in weight and grit, so walking does not sound like a loop.
struct Step {
  // Start pitch of the heel's thump, which always falls to 50 Hz; it should stay above 50 or the
  // thump would rise instead.
  float heelHz;
  // Starting centre of the scuff's noise band, which drops to half: 1400 falls to 700 Hz.
  float gritHz;
  // footstep uses this value and the next one up, so seeds of different steps need to be at least
  // two apart.
  uint32_t seed;
};

Samples footstep(const Step& step) {
  // Heel first, then the scuff 4 ms later and three tiny grains at 10 ms. The order is too quick
  // to hear as separate events but gives the step its roll.
  return Layers()
      .at(0, thump({.seconds = 0.12f, .fromHz = step.heelHz, .toHz = 50, .sweep = 0.012f, .decay = 0.022f}))
      .at(0.004f,
          band({.seconds = 0.14f,
                .fromHz = step.gritHz,
                .toHz = step.gritHz * 0.5f,
                .q = 1.2f,
                .color = Color::Pink,
                .attack = 0.004f,
                .decay = 0.025f,
                .seed = step.seed}),
          0.7f)
      .at(0.01f,
          debris({.count = 3,
                  .seconds = 0.12f,
                  .spread = 0.05f,
                  .lowHz = 3000,
                  .highHz = 6000,
                  .seed = step.seed + 1}),
          0.2f)
      .take();
}

// Wrappers without arguments, since the recipe list takes plain functions and cannot pass a Step.
Samples footstep1() { return footstep({110, 1400, 201}); }
Samples footstep2() { return footstep({95, 1150, 211}); }
Samples footstep3() { return footstep({125, 1700, 221}); }

Samples dash() {
  // The rush of air peaks early, at 0.3 of 0.34 s, or about 0.1 s, while its pitch keeps climbing,
  // so the move feels sudden and then carries on.
  return Layers()
      .at(0, whoosh({.seconds = 0.34f, .fromHz = 500, .toHz = 3500, .q = 1.2f, .peakAt = 0.3f, .seed = 231}))
      .at(0, thump({.seconds = 0.2f, .fromHz = 90, .toHz = 45, .decay = 0.05f}), 0.4f)
      .at(0.02f, tone({.seconds = 0.25f, .fromHz = 220, .toHz = 640, .attack = 0.05f, .decay = 0.08f}), 0.2f)
      .take();
}

Samples playerHurt() {
  // The blow lands first and the voice answers 0.02 s later. With a release of 0.15 s in a 0.34 s
  // cry, the voice begins to fade 0.19 s in.
  return Layers()
      .at(0, thump({.seconds = 0.15f, .fromHz = 130, .toHz = 60, .decay = 0.035f}), 0.7f)
      .at(0, band({.seconds = 0.12f, .fromHz = 1500, .toHz = 500, .q = 2, .decay = 0.03f, .seed = 241}), 0.5f)
      .at(0.02f, vocal({.seconds = 0.34f,
                        .fromHz = 200,
                        .toHz = 135,
                        .bend = 0.08f,
                        .from = kUh,
                        .to = kAh,
                        .attack = 0.015f,
                        .release = 0.15f,
                        .roughness = 0.15f,
                        .breath = 0.3f,
                        .seed = 242}))
      .take();
}

Samples playerDeath() {
  // Falls by more than an octave while the vowel closes from kAh to kOh. The release of 0.5 s
  // starts the fade at 0.6 s, well before the end.
  Samples cry = vocal({.seconds = 1.1f,
                       .fromHz = 180,
                       .toHz = 75,
                       .bend = 0.1f,
                       .from = kAh,
                       .to = kOh,
                       .attack = 0.03f,
                       .release = 0.5f,
                       .roughness = 0.35f,
                       .breath = 0.4f,
                       .seed = 251});
  // The second thump and the debris at about 0.95 s are the body reaching the ground. They come
  // while the cry, which ends at 1.12 s, is down to about a third of its level, so the fall is not
  // masked.
  return withRoom(
      Layers()
          .at(0, thump({.seconds = 0.15f, .fromHz = 140, .toHz = 60, .decay = 0.035f}), 0.7f)
          .at(0.02f, cry)
          .at(0.95f, thump({.seconds = 0.35f, .fromHz = 100, .toHz = 42, .decay = 0.08f, .drive = 1.5f}),
              0.45f)
          .at(0.96f,
              debris(
                  {.count = 6, .seconds = 0.3f, .spread = 0.15f, .lowHz = 1500, .highHz = 4000, .seed = 252}),
              0.3f)
          .take(),
      0.25f, 0.5f, 0.4f);
}

// Rising chimes: healing should sound like relief, in a major key.
Samples heal() {
  // The last note starts at 0.21 s, which leaves it about a second to ring before the 1.2 s buffer
  // ends.
  const Samples out = play(synth::bell, {{0, 72}, {0.07f, 76}, {0.14f, 79}, {0.21f, 84}}, 1.2f);  // C E G C
  return withRoom(
      Layers()
          .at(0, out)
          .at(0, whoosh({.seconds = 0.6f, .fromHz = 2000, .toHz = 7000, .q = 2, .peakAt = 0.6f, .seed = 261}),
              0.15f)
          .take(),
      0.35f, 0.7f, 0.4f);
}

// A charging hum that snaps into place.
Samples shieldUp() {
  // The saw stops at 0.55 s, exactly where the ring starts, so the lock replaces the hum; move one
  // and the other has to follow. The ring's partials are 2, 3, 4 and 6 times 740 Hz, close to the
  // 720 Hz the hum reaches, so it sounds like an arrival in tune and not like struck metal.
  return withRoom(
      Layers()
          .at(0,
              tone({.wave = synth::Wave::Saw,
                    .seconds = 0.55f,
                    .fromHz = 180,
                    .toHz = 720,
                    .attack = 0.08f,
                    .brightHz = 2500}),
              0.5f)
          .at(0, tone({.seconds = 0.6f, .fromHz = 600, .toHz = 2400, .attack = 0.2f, .decay = 0.3f}), 0.3f)
          .at(0,
              whoosh({.seconds = 0.55f, .fromHz = 400, .toHz = 5000, .q = 3, .peakAt = 0.85f, .seed = 271}),
              0.4f)
          .at(0.55f,
              ring({.partialsHz = {1480, 2220, 2960, 4440}, .seconds = 0.4f, .decay = 0.12f, .seed = 272}),
              0.5f)
          .take(),
      0.3f, 0.6f, 0.4f);
}

}  // namespace

// The three steps have a family of their own, Footstep, apart from the other sounds here.
std::vector<SoundRecipe> playerRecipes() {
  return {
      {"footstep_1", SoundFamily::Footstep, footstep1},
      {"footstep_2", SoundFamily::Footstep, footstep2},
      {"footstep_3", SoundFamily::Footstep, footstep3},
      {"dash", SoundFamily::Effect, dash},
      {"player_hurt", SoundFamily::Effect, playerHurt},
      {"player_death", SoundFamily::Effect, playerDeath},
      {"heal", SoundFamily::Effect, heal},
      {"shield_up", SoundFamily::Effect, shieldUp},
  };
}

}  // namespace content
