/*
 * Turns lines of text into timed notes, one token or character per step. readNotes parses pitched
 * lines through pitchOf, and readHits parses drum lines. rhythm and repeat build text in the form
 * readNotes accepts, so patterns can be composed before parsing. Bars and spaces take up no time.
 */
#include "content/sound/synth/step_grid.h"

#include <cassert>

namespace content::synth {

// Returns -1 for a malformed name. The octave is required, so "C#" fails.
int pitchOf(std::string_view name) {
  if (name.size() < 2) return -1;
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return -1;
  int pitch = kSemitone[letter - 'A'];
  size_t at = 1;
  if (name[at] == '#') {
    ++pitch, ++at;
  } else if (name[at] == 'b') {
    --pitch, ++at;
  }
  if (at >= name.size()) return -1;
  int octave = 0;
  for (; at < name.size(); ++at) {
    if (name[at] < '0' || name[at] > '9') return -1;
    octave = octave * 10 + (name[at] - '0');
  }
  // Octaves start at C, with C4 at 60: A4 is 9 + 12 * 5 = 69, and Cb4 is 59, the same as B3.
  return pitch + 12 * (octave + 1);
}

std::vector<Note> readNotes(std::string_view line) {
  std::vector<Note> notes;
  // Indices rather than pointers, because push_back may move the notes.
  std::vector<size_t> sounding;  // indices into `notes` that a "-" extends
  int step = 0;
  size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ') {
      ++at;
      continue;
    }
    size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view token = line.substr(at, end - at);
    at = end;
    if (token == "|") continue;
    if (token == "-") {
      assert(!sounding.empty() && "a hold with no note to hold");
      // A hold lengthens every note of the chord: "C4+E4 - ." gives two notes at step 0, each 2
      // steps long.
      for (size_t index : sounding) ++notes[index].steps;
    } else if (token == ".") {
      sounding.clear();
    } else {
      sounding.clear();
      size_t from = 0;
      // Reaching token.size() makes a trailing '+' yield an empty name, which the assert rejects.
      while (from <= token.size()) {
        size_t plus = token.find('+', from);
        if (plus == std::string_view::npos) plus = token.size();
        const int pitch = pitchOf(token.substr(from, plus - from));
        assert(pitch >= 0 && "not a note name");
        sounding.push_back(notes.size());
        notes.push_back({.step = step, .steps = 1, .pitch = pitch});
        from = plus + 1;
      }
    }
    ++step;
  }
  return notes;
}

std::vector<Note> readHits(std::string_view line) {
  std::vector<Note> hits;
  int step = 0;
  for (char c : line) {
    float velocity = 0;
    switch (c) {
      case ' ':
      case '|':
        // Continues the outer loop, skipping the step count; a '.' breaks instead, so a rest takes
        // its step.
        continue;
      case 'X':
        velocity = 1.0f;
        break;
      case 'x':
        velocity = 0.75f;
        break;
      case 'o':
        velocity = 0.4f;
        break;
      case '.':
        break;
      default:
        assert(false && "not a drum step");
    }
    if (velocity > 0) hits.push_back({.step = step, .steps = 1, .pitch = 0, .velocity = velocity});
    ++step;
  }
  return hits;
}

// With low "A2" and high "A3", "x-X." becomes "A2 - A3 .".
std::string rhythm(std::string_view pattern, std::string_view low, std::string_view high) {
  std::string out;
  for (char c : pattern) {
    std::string_view token;
    switch (c) {
      case 'x':
        token = low;
        break;
      case 'X':
        token = high.empty() ? low : high;
        break;
      case '-':
        token = "-";
        break;
      case '.':
        token = ".";
        break;
      default:
        assert((c == ' ' || c == '|') && "not a rhythm step");
        continue;
    }
    if (!out.empty()) out += ' ';
    out += token;
  }
  return out;
}

std::string repeat(std::string_view line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    // The space keeps adjoining tokens apart. A copy that begins with "-" extends the last note of
    // the copy before it.
    if (i > 0) out += ' ';
    out += line;
  }
  return out;
}

}  // namespace content::synth
