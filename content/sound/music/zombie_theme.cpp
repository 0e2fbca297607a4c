/*
 * Builds the zombie music as one string of steps per instrument, reads each into notes or hits,
 * and mixes them all in renderLoop. Bass and pad are generated from a table of bars, but the lead,
 * arpeggios and toms are written out by hand to fit the same chords. Changing a chord in the table
 * therefore means changing those lines too.
 */
#include "content/sound/music/themes.h"
#include "content/sound/synth/instruments.h"

namespace content::music {

using namespace synth;

// Sixteen bars: Em Em C B | Em Em F B, then the same over Am. The F is the flat second (phrygian) that makes
// it dark; the B major is the pull back to E.
Samples zombieTheme() {
  // 16 bars of 16 steps make 256, about 27.4 s at 140 bpm. Each part below fills all 256, so they
  // meet again at the seam.
  Song song{
      .bpm = 140, .steps = 16 * 16, .echoSteps = 3, .echoFeedback = 0.3f, .roomSize = 0.7f, .drive = 1.5f};

  // Bars 9 to 16 repeat bars 1 to 8, except that bars 9 and 13 have A minor in place of E minor.
  const Bar bars[16] = {
      {"E2", "E3", "E3+G3+B3"},   {"E2", "E3", "E3+G3+B3"},   {"C2", "C3", "E3+G3+C4"},
      {"B1", "B2", "D#3+F#3+B3"}, {"E2", "E3", "E3+G3+B3"},   {"E2", "E3", "E3+G3+B3"},
      {"F2", "F3", "F3+A3+C4"},   {"B1", "B2", "D#3+F#3+B3"}, {"A1", "A2", "E3+A3+C4"},
      {"E2", "E3", "E3+G3+B3"},   {"C2", "C3", "E3+G3+C4"},   {"B1", "B2", "D#3+F#3+B3"},
      {"A1", "A2", "E3+A3+C4"},   {"E2", "E3", "E3+G3+B3"},   {"F2", "F3", "F3+A3+C4"},
      {"B1", "B2", "D#3+F#3+B3"},
  };
  std::string bass, chords;
  for (const Bar& bar : bars) {
    // A gallop: the off-beat doubles push the beat forward.
    bass += rhythm("x.xx.xx.x.xx.Xx.", bar.low, bar.high) + " ";
    // The chord plus 15 holds is 16 steps, so the pad sustains for the whole bar. The trailing
    // space keeps this bar's last step apart from the next bar's chord.
    chords += std::string(bar.chord) + " " + repeat("-", 15) + " ";
  }
  song.parts.push_back({.instrument = sawBass, .notes = readNotes(bass), .gain = 0.34f});
  song.parts.push_back({.instrument = darkPad, .notes = readNotes(chords), .gain = 0.2f, .room = 0.5f});

  // Eight bars; the '|' marks only separate them and take no step. Bars 4 and 8 rest on notes of
  // the B major chord beneath them. The string ends in a space because motifB is appended straight
  // after it.
  const std::string motifA =
      "E5 - - . F5 - - . E5 - - . D5 - B4 - | E5 - - - - - - - . . . . . . . . | "
      "C5 - - . B4 - - . A4 - - . G4 - A4 - | B4 - - - - - - - D#5 - - - F#5 - - - | "
      "E5 - - . F5 - - . E5 - - . D5 - B4 - | G5 - - - F#5 - - - E5 - - - . . . . | "
      "F5 - - . E5 - - . F5 - A5 - G5 - F5 - | D#5 - - - - - - - . . . . B4 - - - | ";
  // The second half answers an octave down while the arpeggios carry the top.
  const std::string motifB = repeat(". . . . . . . . . . . . . . . .", 4) +
                             " | E4 - - . F4 - - . E4 - - . D4 - B3 - | E4 - - - - - - - . . . . . . . . | "
                             "F4 - - . E4 - - . F4 - A4 - G4 - F4 - | D#4 - - - - - - - F#4 - - - B4 - - -";
  song.parts.push_back(
      {.instrument = lead, .notes = readNotes(motifA + motifB), .gain = 0.2f, .echo = 0.3f, .room = 0.3f});

  // Silent for eight bars, then four chord notes played four times a bar: A4 E5 C5 E5 in bar 9, B4
  // D#5 F#5 D#5 in bar 12. Adjacent literals join with nothing between them, so one that breaks
  // off inside a bar must keep its closing space.
  const std::string arps =
      repeat(". . . . . . . . . . . . . . . .", 8) +
      " | A4 E5 C5 E5 A4 E5 C5 E5 A4 E5 C5 E5 A4 E5 C5 E5 | B4 E5 G5 E5 B4 E5 G5 E5 B4 E5 G5 E5 B4 E5 G5 E5"
      " | C5 E5 G5 E5 C5 E5 G5 E5 C5 E5 G5 E5 C5 E5 G5 E5 | B4 D#5 F#5 D#5 B4 D#5 F#5 D#5 B4 D#5 F#5 D#5 B4 "
      "D#5 "
      "F#5 D#5 | A4 E5 C5 E5 A4 E5 C5 E5 A4 E5 C5 E5 A4 E5 C5 E5 | B4 E5 G5 E5 B4 E5 G5 E5 B4 E5 G5 E5 B4 E5 "
      "G5 "
      "E5 | C5 F5 A5 F5 C5 F5 A5 F5 C5 F5 A5 F5 C5 F5 A5 F5 | B4 D#5 F#5 D#5 B4 D#5 F#5 D#5 B4 D#5 F#5 D#5 "
      "B4 "
      "D#5 F#5 D#5";
  song.parts.push_back(
      {.instrument = pluck, .notes = readNotes(arps), .gain = 0.1f, .echo = 0.3f, .room = 0.2f});

  const std::string beat = "X . . . X . . . X . . . X . x . ";
  const std::string fill = "X . . . X . . . X . x . X x x x ";
  // 7 + 1 + 7 + 1 = 16 bars, which puts the fills in bars 8 and 16, under the tom rolls.
  const std::string kicks = repeat(beat, 7) + " " + fill + " " + repeat(beat, 7) + " " + fill;
  song.parts.push_back({.instrument = kick, .notes = readHits(kicks), .gain = 0.3f});
  song.parts.push_back({.instrument = snare,
                        .notes = readHits(repeat(". . . . X . . . . . . . X . . o ", 16)),
                        .gain = 0.5f,
                        .room = 0.3f});
  song.parts.push_back({.instrument = closedHat,
                        .notes = readHits(repeat("x o X o x o X o x o X o x o X o ", 16)),
                        .gain = 0.6f});
  // Open hats on the off-beats lift the second half.
  song.parts.push_back({.instrument = openHat,
                        .notes = readHits(repeat(". . . . . . . . . . . . . . . . ", 8) + " " +
                                          repeat(". . x . . . x . . . x . . . x . ", 8)),
                        .gain = 0.4f});
  // Toms roll down into bars 9 and 1.
  std::string tomLine = repeat(". ", 7 * 16) + " . . . . . . . . . . . . E3 D3 B2 G2 ";
  // Each half is 7 x 16 = 112 rests, then 12 more and 4 hits: 128 steps. This second roll ends on
  // the loop's last step, so it runs straight into bar 1.
  tomLine += repeat(". ", 7 * 16) + " . . . . . . . . . . . . E3 D3 B2 G2";
  song.parts.push_back({.instrument = tom, .notes = readNotes(tomLine), .gain = 0.35f, .room = 0.3f});
  return renderLoop(song);
}

}  // namespace content::music
