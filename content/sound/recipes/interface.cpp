/*
 * Builds the sounds of menu buttons, buying, equipping and slow motion from tones, clicks, sweeps
 * and a few bell notes. Pitch direction carries much of the meaning: slow motion sinks on the way
 * in and climbs on the way out. Each function returns a finished buffer, and interfaceRecipes
 * lists them by name.
 */
#include "content/sound/recipes/sound_parts.h"
#include "content/sound/sound_recipe.h"
#include "content/sound/synth/instruments.h"

namespace content {

using namespace parts;
using synth::Samples;

namespace {

Samples buttonClick() {
  // The attack of 0.0008 s makes the tone start almost at once, so it fuses with the noise click
  // on top.
  return Layers()
      .at(0, tone({.seconds = 0.06f, .fromHz = 1900, .toHz = 1300, .attack = 0.0008f, .decay = 0.012f}))
      .at(0, click({.hz = 4500, .seconds = 0.03f, .decay = 0.0015f, .seed = 801}), 0.5f)
      .take();
}

// Lower and falling: going back reads as the opposite of going in.
Samples buttonBack() {
  return Layers()
      .at(0, tone({.seconds = 0.09f, .fromHz = 1100, .toHz = 650, .attack = 0.0008f, .decay = 0.02f}))
      .at(0, click({.hz = 3000, .seconds = 0.03f, .decay = 0.0015f, .seed = 811}), 0.4f)
      .take();
}

// A register: the drawer's clack, coins, and a bright major chime.
Samples purchase() {
  // The chime is C6, E6 and G6. Its note times are relative to the layer, so the G sounds at 0.08
  // + 0.08 = 0.16 s, after most of the coins.
  return withRoom(
      Layers()
          .at(0, click({.hz = 1800, .seconds = 0.08f, .decay = 0.006f, .seed = 821}))
          .at(0.03f,
              debris(
                  {.count = 9, .seconds = 0.35f, .spread = 0.2f, .lowHz = 4500, .highHz = 8000, .seed = 822}),
              0.45f)
          .at(0.08f, play(synth::bell, {{0, 84}, {0, 88, 0.7f}, {0.08f, 91, 0.8f}}, 0.8f), 0.8f)
          .take(),
      0.2f, 0.5f, 0.3f);
}

Samples equip() {
  // The rising tone leads into the catch at 0.07 s and ends at 0.1 s, so the two overlap and read
  // as one movement.
  return Layers()
      .at(0, tone({.seconds = 0.1f, .fromHz = 400, .toHz = 800, .attack = 0.01f, .decay = 0.04f}), 0.4f)
      .at(0.07f, click({.hz = 2500, .seconds = 0.08f, .decay = 0.005f, .seed = 831}))
      .at(0.07f, ring({.partialsHz = {1900, 3300, 5100}, .seconds = 0.25f, .decay = 0.05f, .seed = 832}),
          0.4f)
      .take();
}

// Time thickening: everything sinks in pitch and the air drains away.
Samples slowmoIn() {
  // Sine and saw start an octave apart and sink almost to the same pitch, 45 and 40 Hz. The whoosh
  // peaks early, at 0.15 of 0.8 s, or 0.12 s, and spends the rest draining away.
  return withRoom(
      Layers()
          .at(0, tone({.seconds = 1.0f, .fromHz = 320, .toHz = 45, .attack = 0.04f, .decay = 0.35f}))
          .at(0,
              tone({.wave = synth::Wave::Saw,
                    .seconds = 0.9f,
                    .fromHz = 160,
                    .toHz = 40,
                    .attack = 0.04f,
                    .decay = 0.3f,
                    .brightHz = 900}),
              0.35f)
          .at(0,
              whoosh({.seconds = 0.8f, .fromHz = 3000, .toHz = 200, .q = 1.5f, .peakAt = 0.15f, .seed = 841}),
              0.5f)
          .take(),
      0.3f, 0.7f, 0.4f);
}

Samples slowmoOut() {
  // The reverse shape of slowmoIn: the slow attack of 0.35 s and the late peak at 0.8 of 0.55 s,
  // or 0.44 s, make the sound gather towards its end.
  return Layers()
      .at(0, tone({.seconds = 0.55f, .fromHz = 60, .toHz = 360, .attack = 0.35f}), 0.8f)
      .at(0, whoosh({.seconds = 0.55f, .fromHz = 300, .toHz = 3500, .q = 1.5f, .peakAt = 0.8f, .seed = 851}),
          0.6f)
      .take();
}

}  // namespace

// Only the two buttons belong to the Interface family. The others are Effect, so anything that
// treats families differently will group them with the game's effects.
std::vector<SoundRecipe> interfaceRecipes() {
  return {
      {"button_click", SoundFamily::Interface, buttonClick},
      {"button_back", SoundFamily::Interface, buttonBack},
      {"purchase", SoundFamily::Effect, purchase},
      {"equip", SoundFamily::Effect, equip},
      {"slowmo_in", SoundFamily::Effect, slowmoIn},
      {"slowmo_out", SoundFamily::Effect, slowmoOut},
  };
}

}  // namespace content
