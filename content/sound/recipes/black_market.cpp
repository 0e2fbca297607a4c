#include <cmath>

#include "content/sound/recipes/sound_parts.h"
#include "content/sound/sound_recipe.h"
#include "content/sound/synth/effects.h"
#include "content/sound/synth/envelope.h"
#include "content/sound/synth/filter.h"
#include "content/sound/synth/instruments.h"
#include "content/sound/synth/noise.h"

namespace content {

using namespace parts;
using synth::Samples;

namespace {

// The delivery helicopter: the main rotor's blades chopping the air, the tail rotor's buzz and the turbine's
// whine. Every periodic part makes whole cycles over the loop; only the noise needs the seam hidden.
Samples helicopterLoop() {
  constexpr float kLoop = 2.0f, kOverlap = 0.2f;
  constexpr float kBladeHz = 17.5f;  // 35 passes in the loop
  Samples out = synth::silence(kLoop + kOverlap);
  synth::Noise noise(701);
  synth::Svf chop, engine;
  chop.set(420, 1.0f);
  engine.set(160, 0.7f);
  synth::Oscillator blade(synth::Wave::Sine), tail(synth::Wave::Saw), whine(synth::Wave::Sine),
      whineHarmonic(synth::Wave::Sine);
  synth::OnePole tailTone(600);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = synth::secondsAt(static_cast<int>(i));
    float phase = t * kBladeHz;
    phase -= std::floor(phase);
    // Each blade slaps, then the air settles; the slap rises over a few milliseconds so it thuds, not clicks.
    const float pass = std::min(1.0f, phase / 0.06f) * synth::decayAt(phase, 0.12f);
    const float slap = chop.lowpass(noise.white() * 2) * pass + blade.next(kBladeHz * 4) * pass * 0.5f;
    const float buzz = tailTone.lowpass(tail.next(105)) * 0.12f;
    const float turbine = (whine.next(1870) + 0.4f * whineHarmonic.next(3740)) * 0.03f;
    const float rumble = engine.lowpass(noise.brown()) * 0.5f;
    out[i] = synth::saturate(slap + buzz + turbine + rumble, 1.3f);
  }
  synth::closeLoop(out, kOverlap, synth::Crossfade::Linear);
  return out;
}

Samples boxDrop() {
  return Layers()
      .at(0,
          thump({.seconds = 0.4f, .fromHz = 110, .toHz = 48, .sweep = 0.03f, .decay = 0.1f, .drive = 1.8f}),
          0.6f)
      .at(0, ring({.partialsHz = {180, 430, 710, 1220}, .seconds = 0.3f, .decay = 0.05f, .seed = 711}))
      .at(0, crack({.seconds = 0.15f, .decay = 0.02f, .brightHz = 4000, .darkHz = 800, .seed = 714}), 0.8f)
      .at(0.005f,
          debris({.count = 8, .seconds = 0.4f, .spread = 0.3f, .lowHz = 1200, .highHz = 3500, .seed = 712}),
          0.5f)
      .at(0.19f, thump({.seconds = 0.25f, .fromHz = 130, .toHz = 60, .decay = 0.05f}), 0.45f)
      .at(0.19f, ring({.partialsHz = {190, 455, 760}, .seconds = 0.2f, .decay = 0.03f, .seed = 713}), 0.3f)
      .take();
}

Samples orderConfirm() {
  return withRoom(play(synth::bell, {{0, 79, 0.8f}, {0.1f, 84, 1.0f}}, 0.6f), 0.25f, 0.5f, 0.3f);  // G5 C6
}

// A buzzer, two beating low squares, the second one lower: "no".
Samples orderDenied() {
  auto buzz = [](float hz) {
    return Layers()
        .at(0, tone({.wave = synth::Wave::Square,
                     .seconds = 0.16f,
                     .fromHz = hz,
                     .toHz = hz,
                     .attack = 0.004f,
                     .brightHz = 1800}))
        .at(0, tone({.wave = synth::Wave::Square,
                     .seconds = 0.16f,
                     .fromHz = hz * 1.06f,
                     .toHz = hz * 1.06f,
                     .attack = 0.004f,
                     .brightHz = 1800}))
        .take();
  };
  return Layers().at(0, buzz(190), 0.5f).at(0.21f, buzz(150), 0.5f).take();
}

}  // namespace

std::vector<SoundRecipe> blackMarketRecipes() {
  return {
      {"helicopter_loop", SoundFamily::Loop, helicopterLoop, true},
      {"box_drop", SoundFamily::Effect, boxDrop},
      {"order_confirm", SoundFamily::Effect, orderConfirm},
      {"order_denied", SoundFamily::Effect, orderDenied},
  };
}

}  // namespace content
