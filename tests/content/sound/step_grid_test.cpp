/*
 * Pins down the text notation for music: note names become pitch numbers, and strings of steps
 * become notes with a start, a length and a pitch or weight. The last test runs the helpers that
 * write such strings and feeds their output back to readNotes().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/sound/synth/step_grid.h"

using namespace content::synth;

// The octave belongs to the letter before the accidental applies, so Cb4 is 59, the same as B3. An
// incomplete or malformed name gives -1.
TEST(StepGrid, NamesNotes) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"A4", 69}, {"C4", 60}, {"C#4", 61}, {"Db4", 61}, {"B3", 59},  {"Cb4", 59}, {"E1", 28},  {"G#0", 20},
      {"", -1},   {"A", -1},  {"H4", -1},  {"A#", -1},  {"Ax4", -1}, {"a4", -1},  {"A4+", -1},
  };
  for (const auto& [name, pitch] : cases) EXPECT_EQ(pitchOf(name), pitch) << "'" << name << "'";
}

// Each tuple is start step, length in steps, pitch. The bar line takes no step, so G4 starts on 6,
// right after the chord held over 4 and 5.
TEST(StepGrid, ReadsNotesChordsHoldsRestsAndBarLines) {
  const std::vector<Note> notes = readNotes("A3 - - . C4+E4 - | G4 . . A3");
  ASSERT_EQ(notes.size(), 5u);
  const std::vector<std::tuple<int, int, int>> expected = {
      {0, 3, 57}, {4, 2, 60}, {4, 2, 64}, {6, 1, 67}, {9, 1, 57}};
  for (size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].step, std::get<0>(expected[i])) << i;
    EXPECT_EQ(notes[i].steps, std::get<1>(expected[i])) << i;
    EXPECT_EQ(notes[i].pitch, std::get<2>(expected[i])) << i;
  }
}

TEST(StepGrid, ReadsDrumHitsWithTheirWeight) {
  const std::vector<Note> hits = readHits("X.x. |o...");
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].step, 0);
  EXPECT_EQ(hits[1].step, 2);
  EXPECT_EQ(hits[2].step, 4);
  EXPECT_GT(hits[0].velocity, hits[1].velocity);
  EXPECT_GT(hits[1].velocity, hits[2].velocity);
  EXPECT_GT(hits[2].velocity, 0.0f);
}

// A lower-case x takes the first note and X the second, or the first again if no second is given.
TEST(StepGrid, WritesRhythmsAndRepeats) {
  EXPECT_EQ(rhythm("x.X- |x", "E2", "E3"), "E2 . E3 - E2");
  EXPECT_EQ(rhythm("xX", "D4+F4"), "D4+F4 D4+F4");
  EXPECT_EQ(repeat("A3 .", 3), "A3 . A3 . A3 .");
  EXPECT_EQ(readNotes(repeat(rhythm("x-..", "C3"), 4)).size(), 4u);
}
