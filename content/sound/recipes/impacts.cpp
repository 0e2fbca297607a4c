/*
 * Builds the sounds of rounds hitting flesh, wall or metal, or just missing, by layering short
 * noise and tone parts on a timeline. What sets the materials apart is the balance of thump, noise
 * band and ring. Fixed seeds keep the noise in each layer the same from one build to the next.
 * impactRecipes lists the results by name.
 */
#include "content/sound/recipes/sound_parts.h"
#include "content/sound/sound_recipe.h"

namespace content {

using namespace parts;
using synth::Samples;

namespace {

Samples hitFlesh() {
  // The resonant mid band carries this sound, at 1.8 against 0.5 for the thump. Its high q of 3
  // and falling centre give the wet smack.
  return Layers()
      .at(0, thump({.seconds = 0.18f, .fromHz = 120, .toHz = 60, .sweep = 0.015f, .decay = 0.04f}), 0.5f)
      .at(0, band({.seconds = 0.22f, .fromHz = 1200, .toHz = 350, .q = 3, .decay = 0.05f, .seed = 101}), 1.8f)
      .at(0, band({.seconds = 0.05f, .fromHz = 2600, .toHz = 1500, .q = 1, .decay = 0.008f, .seed = 102}),
          1.0f)
      .take();
}

Samples hitWall() {
  // The 500 Hz highpass keeps the crack clear of the thump, which sweeps from 320 to 150 Hz. Chips
  // and pink dust enter a few milliseconds later and outlast both.
  return Layers()
      .at(0, crack({.seconds = 0.12f,
                    .decay = 0.012f,
                    .brightHz = 7000,
                    .darkHz = 1500,
                    .highpassHz = 500,
                    .seed = 111}))
      .at(0, thump({.seconds = 0.1f, .fromHz = 320, .toHz = 150, .sweep = 0.01f, .decay = 0.02f}), 0.6f)
      .at(0.01f,
          debris({.count = 7, .seconds = 0.3f, .spread = 0.2f, .lowHz = 2500, .highHz = 6000, .seed = 112}),
          0.4f)
      .at(0.005f,
          band({.seconds = 0.35f,
                .fromHz = 2200,
                .toHz = 800,
                .q = 0.7f,
                .color = Color::Pink,
                .decay = 0.08f,
                .seed = 113}),
          0.4f)
      .take();
}

Samples hitMetal() {
  // The partials are not whole multiples of the lowest (2893 / 1250 is about 2.3), so the ear
  // hears a clang and not a note.
  return Layers()
      .at(0, click({.hz = 4200, .seconds = 0.05f, .decay = 0.003f, .seed = 121}))
      .at(0,
          ring({.partialsHz = {1250, 2893, 4137, 5520, 7311}, .seconds = 0.6f, .decay = 0.14f, .seed = 122}),
          0.6f)
      .at(0, thump({.seconds = 0.08f, .fromHz = 400, .toHz = 250, .decay = 0.015f}), 0.3f)
      .take();
}

// A round passing close by: a narrow band of air that falls in pitch as it goes past.
Samples bulletWhiz() {
  // The two whooshes peak together: 0.4 of 0.32 s is 0.128 s, and 0.03 s plus 0.4 of 0.25 s is
  // 0.13 s. Change a length or start time and the pass splits in two.
  return Layers()
      .at(0, whoosh({.seconds = 0.32f, .fromHz = 5000, .toHz = 1700, .q = 5, .peakAt = 0.4f, .seed = 131}))
      .at(0.03f,
          whoosh({.seconds = 0.25f, .fromHz = 2500, .toHz = 900, .q = 1.2f, .peakAt = 0.4f, .seed = 132}),
          0.4f)
      .take();
}

}  // namespace

std::vector<SoundRecipe> impactRecipes() {
  return {
      {"hit_flesh", SoundFamily::Effect, hitFlesh},
      {"hit_wall", SoundFamily::Effect, hitWall},
      {"hit_metal", SoundFamily::Effect, hitMetal},
      {"bullet_whiz", SoundFamily::Effect, bulletWhiz},
  };
}

}  // namespace content
