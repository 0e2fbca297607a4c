/*
 * Writes three short stings, each as a Song whose parts are strings of steps: a note name starts a
 * note, '-' holds it and '.' rests. Every string in a function has exactly as many steps as that
 * song's .steps, which keeps the instruments lined up, so a step added to one must be added to
 * all. They finish in renderPhrase, not in the renderLoop that the themes use, because they play
 * once.
 */
#include "content/sound/music/themes.h"
#include "content/sound/synth/instruments.h"

namespace content::music {

using namespace synth;

// Up a C major arpeggio to a held chord, with a kick and crash under the landing.
Samples stageClearJingle() {
  // Sixteen sixteenths at 150 bpm last 60 / 150 / 4 x 16 = 1.6 s. The landing is step 12, counted
  // from 0: lead, bell, stab, bass, kick and open hat all strike there, so moving it means editing
  // all six strings.
  Song song{.bpm = 150, .steps = 16, .echoSteps = 2, .echoFeedback = 0.25f, .roomSize = 0.7f};
  song.parts.push_back({.instrument = lead,
                        .notes = readNotes("C5 . E5 . G5 . C6 - . A5 B5 . C6 - - -"),
                        .gain = 0.35f,
                        .echo = 0.2f,
                        .room = 0.3f});
  song.parts.push_back({.instrument = bell,
                        .notes = readNotes("C5 . E5 . G5 . C6 . . A5 B5 . C6+E6 . . ."),
                        .gain = 0.25f,
                        .room = 0.3f});
  song.parts.push_back({.instrument = stab,
                        .notes = readNotes(". . . . . . C4+E4+G4 - . F4+A4 G4+B4 . C4+E4+G4+C5 - - -"),
                        .gain = 0.3f,
                        .room = 0.4f});
  song.parts.push_back(
      {.instrument = subBass, .notes = readNotes("C3 - - - - - - - . F2 G2 . C2 - - -"), .gain = 0.5f});
  song.parts.push_back(
      {.instrument = kick, .notes = readHits("X . . . . . x . . x x . X . . ."), .gain = 0.5f});
  song.parts.push_back({.instrument = openHat,
                        .notes = readHits(". . . . . . . . . . . . X . . ."),
                        .gain = 0.2f,
                        .room = 0.4f});
  return renderPhrase(song, 1.3f);
}

// Down to a low C minor: the run is over.
Samples gameOverSting() {
  // Twelve steps in groups of three: the lead changes note on 0, 3, 6 and 9, while pad and bass
  // move only on 0, 6 and 9, from C minor through A flat to G.
  Song song{.bpm = 84, .steps = 12, .echoSteps = 3, .echoFeedback = 0.3f, .roomSize = 0.85f};
  song.parts.push_back({.instrument = lead,
                        .notes = readNotes("G4 - - Eb4 - - D4 - - C4 - -"),
                        .gain = 0.3f,
                        .echo = 0.25f,
                        .room = 0.4f});
  song.parts.push_back({.instrument = darkPad,
                        .notes = readNotes("C3+G3+C4 - - - - - Ab2+Eb3+C4 - - G2+D3+B3 - -"),
                        .gain = 0.3f,
                        .room = 0.5f});
  song.parts.push_back(
      {.instrument = subBass, .notes = readNotes("C2 - - - - - Ab1 - - G1 - -"), .gain = 0.45f});
  song.parts.push_back(
      {.instrument = tom, .notes = readNotes("C2 . . . . . . . . G1 . ."), .gain = 0.5f, .room = 0.5f});
  return renderPhrase(song, 1.6f);
}

// A low horn swell and drums: here they come.
Samples waveStartSting() {
  Song song{.bpm = 120, .steps = 16, .roomSize = 0.8f, .drive = 1.6f};
  song.parts.push_back({.instrument = stab,
                        .notes = readNotes("E3+B3+E4 - - - - - - - E3+B3+F4 - - - - - - -"),
                        .gain = 0.35f,
                        .room = 0.4f});
  song.parts.push_back(
      {.instrument = sawBass, .notes = readNotes("E1 - - - - - - - F1 - - - - - - -"), .gain = 0.35f});
  // Toms and kick strike together on steps 0, 4, 7 and 8. The hit on 7 pushes into 8, where the
  // bass climbs a semitone from E1 to F1 and the stab's top note from E4 to F4.
  song.parts.push_back({.instrument = tom,
                        .notes = readNotes("E2 . . . E2 . . E2 B1 . . . . . . ."),
                        .gain = 0.5f,
                        .room = 0.4f});
  song.parts.push_back(
      {.instrument = kick, .notes = readHits("X . . . X . . x X . . . . . . ."), .gain = 0.5f});
  return renderPhrase(song, 1.0f);
}

}  // namespace content::music
