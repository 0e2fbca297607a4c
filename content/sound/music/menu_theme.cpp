#include "content/sound/music/themes.h"
#include "content/sound/synth/instruments.h"

namespace content::music {

using namespace synth;

// Am F C G | Am F Dm E: the E major at the end leans back into the A minor at the top.
Samples menuTheme() {
  Song song{.bpm = 92, .steps = 8 * 16, .echoSteps = 3, .echoFeedback = 0.4f, .roomSize = 0.85f};

  const std::string chords =
      "A3+C4+E4 - - - - - - - - - - - - - - - | A3+C4+F4 - - - - - - - - - - - - - - - | "
      "G3+C4+E4 - - - - - - - - - - - - - - - | G3+B3+D4 - - - - - - - - - - - - - - - | "
      "A3+C4+E4 - - - - - - - - - - - - - - - | A3+C4+F4 - - - - - - - - - - - - - - - | "
      "A3+D4+F4 - - - - - - - - - - - - - - - | G#3+B3+E4 - - - - - - - - - - - - - - -";
  song.parts.push_back({.instrument = pad, .notes = readNotes(chords), .gain = 0.22f, .room = 0.5f});

  const char* kBass = "x - - - - - - - - - x - - - X - ";
  std::string bass;
  // Kept above 80 Hz so the bass line survives laptop and phone speakers.
  const char* roots[][2] = {{"A2", "A3"}, {"F2", "F3"}, {"C3", "C4"}, {"G2", "G3"},
                            {"A2", "A3"}, {"F2", "F3"}, {"D3", "D4"}, {"E2", "E3"}};
  for (const auto& root : roots) bass += rhythm(kBass, root[0], root[1]) + " ";
  song.parts.push_back({.instrument = subBass, .notes = readNotes(bass), .gain = 0.22f});

  const std::string arps =
      "A4 . E5 . C5 . E5 . A5 . E5 . C5 . E5 . | F4 . C5 . A4 . C5 . F5 . C5 . A4 . C5 . | "
      "E4 . C5 . G4 . C5 . E5 . C5 . G4 . C5 . | D4 . B4 . G4 . B4 . D5 . B4 . G4 . B4 . | "
      "A4 . E5 . C5 . E5 . A5 . E5 . C5 . E5 . | F4 . C5 . A4 . C5 . F5 . C5 . A4 . C5 . | "
      "D4 . A4 . F4 . A4 . D5 . A4 . F4 . A4 . | E4 . B4 . G#4 . B4 . E5 . B4 . G#4 . B4 .";
  song.parts.push_back(
      {.instrument = pluck, .notes = readNotes(arps), .gain = 0.2f, .echo = 0.35f, .room = 0.3f});

  const std::string motif =
      "E5 - - - . . D5 . C5 - - - B4 . C5 . | A4 - - - - - - - . . . . . . . . | "
      "G4 - - - . . A4 . B4 - - - D5 . C5 . | B4 - - - - - - - . . . . . . . . | "
      "E5 - - - . . F5 . E5 - - - D5 . C5 . | C5 - - - A4 - - - . . . . . . . . | "
      "D5 - - - . . E5 . F5 - - - E5 . D5 . | E5 - - - - - - - B4 - - - G#4 - - -";
  song.parts.push_back(
      {.instrument = bell, .notes = readNotes(motif), .gain = 0.3f, .echo = 0.3f, .room = 0.45f});

  const std::string kick = repeat("X . . . . . . . x . . x . . . . ", 8);
  song.parts.push_back({.instrument = synth::kick, .notes = readHits(kick), .gain = 0.35f});
  const std::string hats = repeat("o . x . o . x . o . x . o . x o ", 8);
  song.parts.push_back({.instrument = closedHat, .notes = readHits(hats), .gain = 0.45f, .room = 0.2f});
  // The clap comes in for the second half only, so the loop breathes.
  const std::string claps =
      repeat(". . . . . . . . . . . . . . . . ", 4) + " " + repeat(". . . . x . . . . . . . x . . . ", 4);
  song.parts.push_back({.instrument = clap, .notes = readHits(claps), .gain = 0.55f, .room = 0.4f});
  // A swell over the last bar pulls the ear back to the top of the loop.
  song.parts.push_back({.instrument = riser,
                        .notes = {{.step = 7 * 16, .steps = 16, .velocity = 1}},
                        .gain = 0.12f,
                        .room = 0.4f});
  return renderLoop(song);
}

}  // namespace content::music
