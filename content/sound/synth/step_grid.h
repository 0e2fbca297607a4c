#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace content::synth {

/// One note of a part, placed on the song's grid of sixteenth-note steps.
struct Note {
  int step = 0;
  int steps = 1;  // how long the key is held
  int pitch = 0;  // MIDI number; drum parts leave it 0
  float velocity = 1;
};

/// MIDI number of a note name such as "A4" (69), "C#3", "Eb5". Returns -1 for anything else.
int pitchOf(std::string_view name);

/// Reads a melodic line written one token per step, tokens separated by spaces:
///   "A3"        a note starts      "A3+C4+E4"  a chord starts
///   "-"         the notes go on    "."         silence
///   "|"         a bar line, only for the reader (takes no step)
/// A malformed token is a mistake in the score and asserts.
std::vector<Note> readNotes(std::string_view line);

/// Reads a drum line, one character per step: 'X' accent, 'x' hit, 'o' ghost note, '.' rest.
/// Spaces and '|' only help the reader.
std::vector<Note> readHits(std::string_view line);

/// A bass or riff line from a rhythm, one character per step: 'x' plays `low`, 'X' plays `high`, '-' holds,
/// '.' rests; spaces and '|' only help the reader. ("x.X-", "E2", "E3") gives "E2 . E3 -".
std::string rhythm(std::string_view pattern, std::string_view low, std::string_view high = {});

/// `line` written `times` times, space separated: a bar that repeats.
std::string repeat(std::string_view line, int times);

}  // namespace content::synth
