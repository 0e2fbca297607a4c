#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "content/sound/synth/oscillator.h"
#include "content/sound/synth/signal.h"
#include "content/sound/synth/song.h"

// The pieces most effects are assembled from. Every field has a usable default, so a recipe names only what
// makes its sound different.
namespace content::parts {

using synth::Samples;

enum class Color { White, Pink, Brown };

/// Noise whose low-pass opens bright and closes fast: the crack of a shot, the first instant of a blast.
struct Crack {
  float seconds = 0.3f;
  float decay = 0.04f;  // time constant of the level
  float brightHz = 8000;
  float darkHz = 900;
  float closeSeconds = 0.06f;  // time constant of the low-pass closing
  float highpassHz = 200;
  uint32_t seed = 1;
};
Samples crack(const Crack& def);

/// A sine that drops in pitch: the weight under a shot, a body or a crate landing.
struct Thump {
  float seconds = 0.3f;
  float fromHz = 160;
  float toHz = 50;
  float sweep = 0.03f;  // time constant of the pitch fall
  float decay = 0.08f;
  float drive = 1.0f;  // > 1 adds harmonics so it carries on small speakers
};
Samples thump(const Thump& def);

/// Struck metal, glass or wood: inharmonic partials, the higher ones dying sooner.
struct Ring {
  std::vector<float> partialsHz = {1000, 2760, 5400};
  float seconds = 0.5f;
  float decay = 0.15f;
  uint32_t seed = 1;
};
Samples ring(const Ring& def);

/// Noise through a resonant band whose centre sweeps. The level either strikes and decays (a squelch, a
/// scuff) or swells and fades (a swing, a whoosh).
struct Band {
  float seconds = 0.3f;
  float fromHz = 1000;
  float toHz = 1000;
  float q = 2;
  Color color = Color::White;
  float attack = 0.002f;
  float decay = 0.05f;  // time constant; ignored by whoosh()
  float peakAt = 0.5f;  // 0..1 of the length; only for whoosh()
  uint32_t seed = 1;
};
Samples band(const Band& def);
Samples whoosh(const Band& def);

/// A pitched tone with a sweep: beeps, blips, zaps.
struct Tone {
  synth::Wave wave = synth::Wave::Sine;
  float seconds = 0.2f;
  float fromHz = 1000;
  float toHz = 1000;
  float attack = 0.003f;
  float decay = 0;         // time constant; 0 holds the level to the end
  float brightHz = 20000;  // low-pass, to soften square and saw
};
Samples tone(const Tone& def);

/// A small mechanical click: a latch, a trigger, a magazine seating.
struct Click {
  float hz = 2500;
  float seconds = 0.05f;
  float decay = 0.004f;
  uint32_t seed = 1;
};
Samples click(const Click& def);

/// Scattered small impacts: grit under a boot, splinters, falling rubble.
struct Debris {
  int count = 8;
  float seconds = 0.5f;  // the last one lands before this
  float spread = 0.3f;   // seconds over which they land, denser at the start
  float lowHz = 1500;
  float highHz = 5000;
  uint32_t seed = 1;
};
Samples debris(const Debris& def);

/// Low noise that swells and rolls away: the body of explosions and collapses.
struct Rumble {
  float seconds = 1.5f;
  float fromHz = 500;  // low-pass at the start ...
  float toHz = 120;    // ... closing to this
  float attack = 0.01f;
  float decay = 0.5f;
  uint32_t seed = 1;
};
Samples rumble(const Rumble& def);

/// Vowels by their first three formants.
struct Vowel {
  float f1, f2, f3;
};
constexpr Vowel kAh{750, 1150, 2800};
constexpr Vowel kOh{450, 800, 2600};
constexpr Vowel kOo{330, 700, 2400};
constexpr Vowel kUh{620, 1200, 2500};
constexpr Vowel kEh{530, 1750, 2500};

/// A throat: a buzzing source through moving formants. Roughness adds the growl (the pitch wobbles and a
/// subharmonic appears), breath adds air.
struct Vocal {
  float seconds = 0.6f;
  float fromHz = 160;
  float toHz = 110;
  float bend = 0;  // pitch rise mid-way, as a fraction
  Vowel from = kAh;
  Vowel to = kUh;
  float attack = 0.04f;
  float release = 0.2f;
  float roughness = 0.2f;
  float breath = 0.2f;
  uint32_t seed = 1;
};
Samples vocal(const Vocal& def);

/// A few notes on one of the band's instruments: chimes and stings.
struct Played {
  float at = 0;      // seconds
  float pitch = 69;  // MIDI
  float velocity = 1;
  float held = 0.1f;  // seconds
};
Samples play(synth::Instrument instrument, std::initializer_list<Played> notes, float seconds);

/// Adds a room's tail after the sound: `wet` is the tail's level against the dry sound.
Samples withRoom(const Samples& dry, float wet, float size = 0.6f, float tailSeconds = 0.5f);

void saturateAll(Samples& sound, float drive);

/// Places parts on a timeline: at(seconds, part, gain).
class Layers {
 public:
  Layers& at(float seconds, const Samples& part, float gain = 1) {
    synth::mixInto(mix_, part, synth::sampleCount(seconds), gain);
    return *this;
  }
  Samples take() { return std::move(mix_); }

 private:
  Samples mix_;
};

}  // namespace content::parts
