#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/sound/synth/song.h"

using namespace content::synth;

namespace {

// Test instruments that make timing visible: one writes a single sample where the note starts, the other
// holds a level for as long as the key is down and one step beyond.
void impulse(Samples& out, const Voice& voice) {
  if (voice.start < static_cast<int>(out.size())) out[voice.start] += voice.velocity;
}

void sustained(Samples& out, const Voice& voice) {
  const int end = std::min(static_cast<int>(out.size()), voice.start + voice.held * 3 / 2);
  for (int i = voice.start; i < end; ++i) out[i] += 0.5f;
}

std::vector<int> nonSilent(const Samples& s) {
  std::vector<int> at;
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::abs(s[i]) > 1e-4f) at.push_back(static_cast<int>(i));
  }
  return at;
}

}  // namespace

TEST(Song, StepsAreWholeSamplesSoLoopsDoNotDrift) {
  EXPECT_EQ(samplesPerStep(120), 5513);  // 44100 * 60 / 120 / 4 = 5512.5, rounded
  EXPECT_EQ(samplesPerStep(108), 6125);
  const Song song{.bpm = 120, .steps = 32, .parts = {{.instrument = impulse, .notes = readHits("x")}}};
  EXPECT_EQ(renderLoop(song).size(), 32u * 5513u);
  EXPECT_EQ(renderPhrase(song, 0.5f).size(), 32u * 5513u + sampleCount(0.5f));
}

TEST(Song, NotesLandOnTheirStepsAndSwingDelaysTheOffBeats) {
  const int step = samplesPerStep(100);
  const Song straight{
      .bpm = 100, .steps = 16, .parts = {{.instrument = impulse, .notes = readHits("x.x..x")}}};
  EXPECT_EQ(nonSilent(renderLoop(straight)), (std::vector<int>{0, 2 * step, 5 * step}));

  Song swung = straight;
  swung.swing = 0.5f;
  EXPECT_EQ(nonSilent(renderLoop(swung)), (std::vector<int>{0, 2 * step, 5 * step + (step + 1) / 2}));
}

TEST(Song, WhatRingsPastTheEndIsHeardAtTheStart) {
  const int step = samplesPerStep(120);
  // A note on the last of 8 steps, sounding for a step and a half.
  const Song song{.bpm = 120,
                  .steps = 8,
                  .drive = 0.01f,
                  .parts = {{.instrument = sustained, .notes = readNotes(". . . . . . . C4")}}};
  const Samples loop = renderLoop(song);
  const std::vector<int> sounding = nonSilent(loop);
  ASSERT_FALSE(sounding.empty());
  EXPECT_EQ(sounding.front(), 0);
  EXPECT_EQ(sounding.size(), static_cast<size_t>(step + step / 2));
  EXPECT_EQ(sounding.back(), 8 * step - 1);
  EXPECT_NEAR(loop.front(), loop.back(), 1e-6f);

  const Samples once = renderPhrase(song, 1);
  EXPECT_EQ(nonSilent(once).front(), 7 * step) << "played once, nothing wraps";
}

TEST(Song, EchoAndRoomTailsWrapAcrossTheSeam) {
  Song song{.bpm = 120,
            .steps = 16,
            .parts = {{.instrument = impulse, .notes = readHits("...............x"), .echo = 1, .room = 1}}};
  const Samples loop = renderLoop(song);
  // The echoes and the room of the last step's hit are still sounding as the loop starts again.
  float start = 0;
  for (int i = 0; i < samplesPerStep(120); ++i) start = std::max(start, std::abs(loop[i]));
  EXPECT_GT(start, 0.01f);
  const Samples once = renderPhrase(song, 0);
  for (int i = 0; i < samplesPerStep(120); ++i) ASSERT_EQ(once[i], 0.0f) << "played once, nothing wraps";
}
