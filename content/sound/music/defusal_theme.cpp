#include "content/sound/music/themes.h"
#include "content/sound/synth/instruments.h"

namespace content::music {

using namespace synth;

// Dm Dm Bb C | Dm Dm Gm A, in half time: the kick and snare move slowly while a rim ticks sixteenths like a
// clock, which is what a bomb on a timer should feel like.
Samples defusalTheme() {
  Song song{
      .bpm = 108, .steps = 8 * 16, .swing = 0.08f, .echoSteps = 3, .echoFeedback = 0.45f, .roomSize = 0.6f};

  const Bar bars[8] = {
      {"D2", "D3", "D4+F4+A4"},  {"D2", "D3", "D4+F4+A4"},  {"Bb1", "Bb2", "D4+F4+Bb4"},
      {"C2", "C3", "E4+G4+C5"},  {"D2", "D3", "D4+F4+A4"},  {"D2", "D3", "D4+F4+A4"},
      {"G1", "G2", "D4+G4+Bb4"}, {"A1", "A2", "C#4+E4+A4"},
  };
  std::string bass, stabs;
  for (const Bar& bar : bars) {
    // Muted eighths, the last one up an octave: a patrol's pace.
    bass += rhythm("x.x.x.x.x.x.x.X.", bar.low, bar.high) + " ";
    // Stabs off the beat, never on it, to keep the tension unresolved.
    stabs += rhythm("...x-.....x-....", bar.chord) + " ";
  }
  song.parts.push_back({.instrument = sawBass, .notes = readNotes(bass), .gain = 0.3f});
  song.parts.push_back(
      {.instrument = stab, .notes = readNotes(stabs), .gain = 0.16f, .echo = 0.35f, .room = 0.4f});
  song.parts.push_back(
      {.instrument = darkPad,
       .notes = readNotes("D3+A3 - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - | "
                          "Bb2+F3 - - - - - - - - - - - - - - - C3+G3 - - - - - - - - - - - - - - - | "
                          "D3+A3 - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - | "
                          "G2+D3 - - - - - - - - - - - - - - - A2+E3 - - - - - - - - - - - - - - -"),
       .gain = 0.22f,
       .room = 0.5f});

  // A sparse signal-like motif on the bell, answered by the echo.
  const std::string motif =
      "A4 . . D5 . . E5 . F5 - - - . . . . | . . . . . . . . . . . . E5 . D5 . | "
      "F5 . . D5 . . Bb4 . C5 - - - . . . . | . . . . . . . . . . . . G4 . A4 . | "
      "A4 . . D5 . . E5 . F5 - - - . . . . | . . . . . . . . . . . . A5 . G5 . | "
      "F5 . . D5 . . Bb4 . G4 - - - . . . . | E4 - - - . . . . C#5 - - - . . . .";
  song.parts.push_back(
      {.instrument = bell, .notes = readNotes(motif), .gain = 0.28f, .echo = 0.4f, .room = 0.4f});

  song.parts.push_back(
      {.instrument = kick, .notes = readHits(repeat("X . . . . . x . . . X . . . . . ", 8)), .gain = 0.35f});
  song.parts.push_back({.instrument = snare,
                        .notes = readHits(repeat(". . . . . . . . X . . . . . . . ", 7) + " " +
                                          ". . . . . . . . X . . . x . o o "),
                        .gain = 0.35f,
                        .room = 0.35f});
  song.parts.push_back(
      {.instrument = rim, .notes = readHits(repeat("X o x o ", 32)), .gain = 0.3f, .room = 0.15f});
  song.parts.push_back(
      {.instrument = closedHat, .notes = readHits(repeat(". . x . . . x . ", 16)), .gain = 0.25f});
  song.parts.push_back({.instrument = riser,
                        .notes = {{.step = 7 * 16 + 8, .steps = 8, .velocity = 1}},
                        .gain = 0.1f,
                        .room = 0.4f});
  return renderLoop(song);
}

}  // namespace content::music
