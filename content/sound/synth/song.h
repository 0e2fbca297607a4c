#pragma once

#include <cstdint>
#include <vector>

#include "content/sound/synth/signal.h"
#include "content/sound/synth/step_grid.h"

namespace content::synth {

/// One note as an instrument plays it, in samples.
struct Voice {
  int start = 0;
  int held = 0;  // samples the key is down; an instrument may ring on past it
  float hz = 440;
  float velocity = 1;
  uint32_t seed = 1;  // for the noise in drums and the slight differences that keep repeats alive
};

/// Adds one voice into `out`; writes past the end of `out` are dropped.
using Instrument = void (*)(Samples& out, const Voice& voice);

/// A line of the score played on one instrument.
struct Part {
  Instrument instrument = nullptr;
  std::vector<Note> notes{};
  float gain = 1;
  float echo = 0;  // send to the song's echo
  float room = 0;  // send to the song's room
};

struct Song {
  float bpm = 120;
  int steps = 128;      // length in sixteenth notes
  float swing = 0;      // 0..1 of a step that every second sixteenth is pushed late
  float echoSteps = 3;  // a dotted eighth
  float echoFeedback = 0.35f;
  float roomSize = 0.8f;
  float roomDamping = 0.35f;
  float drive = 1.2f;  // gentle saturation on the mix that glues the parts together
  std::vector<Part> parts{};
};

/// Samples per sixteenth note, rounded so the loop is a whole number of steps long.
int samplesPerStep(float bpm);

/// The song as a seamless loop: what rings past the end (releases, echoes, the room) is heard over the start,
/// exactly as it would be when the loop plays again.
Samples renderLoop(const Song& song);

/// The song played once, followed by `tailSeconds` for the last notes to ring out.
Samples renderPhrase(const Song& song, float tailSeconds);

}  // namespace content::synth
