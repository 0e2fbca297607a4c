#include "content/sound/music/themes.h"
#include "content/sound/synth/instruments.h"

namespace content::music {

using namespace synth;

// Sixteen bars in C minor at a steady march: eight of a pulsing bass and the clock under the pads (the
// stack before the door), then eight with the full beat, brass stabs and the lead (the breach and the
// sweep). Cm Ab Eb Bb | Cm Ab Fm G, twice.
Samples breachTheme() {
  Song song{
      .bpm = 124, .steps = 16 * 16, .echoSteps = 3, .echoFeedback = 0.32f, .roomSize = 0.75f, .drive = 1.4f};

  const Bar progression[8] = {
      {"C2", "C3", "C3+D#3+G3"},   {"G#1", "G#2", "C3+D#3+G#3"}, {"D#2", "D#3", "D#3+G3+A#3"},
      {"A#1", "A#2", "D3+F3+A#3"}, {"C2", "C3", "C3+D#3+G3"},    {"G#1", "G#2", "C3+D#3+G#3"},
      {"F1", "F2", "C3+F3+G#3"},   {"G1", "G2", "D3+G3+B3"},
  };
  std::string bass, chords, stabs;
  for (int section = 0; section < 2; ++section)
    for (const Bar& bar : progression) {
      // Eighths that lean on the octave: a pulse to walk in step to.
      bass += rhythm(section == 0 ? "x.x.x.x.x.x.x.X." : "x.xX.xx.x.xX.xX.", bar.low, bar.high) + " ";
      chords += std::string(bar.chord) + " " + repeat("-", 15) + " ";
      stabs += section == 1 ? std::string(bar.chord) + " . . . . . " + bar.chord + " . . . . . . . . . "
                            : repeat(". ", 16) + " ";
    }
  song.parts.push_back({.instrument = sawBass, .notes = readNotes(bass), .gain = 0.3f});
  song.parts.push_back({.instrument = darkPad, .notes = readNotes(chords), .gain = 0.16f, .room = 0.5f});
  song.parts.push_back(
      {.instrument = stab, .notes = readNotes(stabs), .gain = 0.14f, .echo = 0.2f, .room = 0.3f});

  // The lead only in the second half, answering itself across the echo.
  const std::string lead8 =
      "G4 - - . G4 - A#4 - C5 - - - - - . . | G#4 - - . G4 - F4 - D#4 - - - - - . . | "
      "D#4 - - . F4 - G4 - A#4 - - - G4 - - - | D5 - - - - - C5 - A#4 - - - - - . . | "
      "G4 - - . G4 - A#4 - C5 - - - D#5 - - - | D5 - C5 - A#4 - G#4 - G4 - - - - - . . | "
      "F4 - G4 - G#4 - - - C5 - - - G#4 - - - | B4 - - - - - - - D5 - - - G5 - - - | ";
  song.parts.push_back({.instrument = lead,
                        .notes = readNotes(repeat(". . . . . . . . . . . . . . . .", 8) + " " + lead8),
                        .gain = 0.18f,
                        .echo = 0.35f,
                        .room = 0.3f});
  // A bell marks the start of each phrase, like a watch ticking over.
  std::string bells;
  for (int bar = 0; bar < 16; ++bar)
    bells += bar % 4 == 0 ? "C6 " + repeat(". ", 15) + " " : repeat(". ", 16) + " ";
  song.parts.push_back(
      {.instrument = bell, .notes = readNotes(bells), .gain = 0.08f, .echo = 0.4f, .room = 0.4f});

  // The clock never stops; the beat joins at the breach.
  song.parts.push_back(
      {.instrument = rim, .notes = readHits(repeat("x . . x . . x . x . . x . . x . ", 16)), .gain = 0.3f});
  const std::string silent = repeat(". . . . . . . . . . . . . . . . ", 8);
  const std::string kicks = repeat("X . . . . . X . X . . . . . . . ", 8);
  song.parts.push_back({.instrument = kick, .notes = readHits(silent + " " + kicks), .gain = 0.32f});
  const std::string backbeat = repeat(". . . . X . . . . . . . X . . . ", 8);
  song.parts.push_back(
      {.instrument = snare, .notes = readHits(silent + " " + backbeat), .gain = 0.45f, .room = 0.35f});
  song.parts.push_back({.instrument = closedHat,
                        .notes = readHits(silent + " " + repeat("x . x . x . x . x . x . x . x o ", 8)),
                        .gain = 0.45f});
  // A swell leads out of each section.
  std::string swells;
  for (int bar = 0; bar < 16; ++bar)
    swells += bar % 8 == 7 ? "X " + repeat(". ", 15) + " " : repeat(". ", 16) + " ";
  song.parts.push_back({.instrument = riser, .notes = readHits(swells), .gain = 0.2f, .room = 0.4f});
  return renderLoop(song);
}

}  // namespace content::music
