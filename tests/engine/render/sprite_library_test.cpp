/*
 * Checks how a SpriteLibrary answers lookups: a known id gives its sprite, an unknown one gives a
 * shared placeholder and one message on stderr. The tests compare addresses, not just contents,
 * because callers hold on to the references they get.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_library.h"

using namespace engine;

namespace {

int occurrences(const std::string& text, const std::string& word) {
  int n = 0;
  // Moves on by one character, so overlapping matches count as well.
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(SpriteLibrary, AMissingIdIsReportedOnceAndDrawnAsAMagentaChecker) {
  SpriteLibrary library;
  // Capturing has to begin before the first lookup, as that is when the message is written.
  testing::internal::CaptureStderr();
  const Sprite& first = library.get("Zombie_Walk_3");
  const Sprite& again = library.get("Zombie_Walk_3");
  library.get("Barrel");
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(occurrences(log, "Zombie_Walk_3"), 1) << log;
  // Reported although another id was missing before it: the limit is once for each id, not once
  // for the library.
  EXPECT_EQ(occurrences(log, "Barrel"), 1) << log;
  EXPECT_EQ(&first, &library.placeholder());
  EXPECT_EQ(&again, &library.placeholder());

  const Image& checker = first.image;
  ASSERT_FALSE(checker.empty());
  const Color magenta{1, 0, 1, 1};
  int magentaPixels = 0, darkPixels = 0;
  for (int y = 0; y < checker.height; ++y)
    for (int x = 0; x < checker.width; ++x) {
      Color c = checker.colorAt(x, y);
      EXPECT_EQ(c.a, 1.0f) << "fully opaque, so it cannot hide";
      if (c == magenta) ++magentaPixels;
      if (c == Color::black()) ++darkPixels;
    }
  EXPECT_EQ(magentaPixels, darkPixels) << "half and half";
  EXPECT_EQ(magentaPixels + darkPixels, checker.width * checker.height);
  // Equal counts would also fit an image split into two plain halves. Two different colours within
  // the left half of the top row rule that out.
  EXPECT_NE(checker.colorAt(0, 0), checker.colorAt(checker.width / 2 - 1, 0)) << "cells alternate";
  EXPECT_FLOAT_EQ(first.worldSize().x, 1) << "as big as the one world unit a sprite usually spans";
}

TEST(SpriteLibrary, AddedSpritesAreFoundAndReplacingBumpsTheRevision) {
  SpriteLibrary library;
  Image red(4, 2);
  red.set(0, 0, Color{1, 0, 0, 1});
  const Sprite& crate = library.add("Crate", red, 16);
  EXPECT_TRUE(library.contains("Crate"));
  EXPECT_EQ(&library.get("Crate"), &crate);
  EXPECT_EQ(crate.revision, 0u);
  // 4 pixels at 16 to the unit are a quarter of a unit wide.
  EXPECT_FLOAT_EQ(crate.worldSize().x, 0.25f);

  library.add("Crate", Image(8, 8), 8);
  // The replacement goes into the existing entry, so the earlier reference now shows the new
  // image, and the revision is how a holder can notice.
  EXPECT_EQ(&library.get("Crate"), &crate) << "references stay good across a replacement";
  EXPECT_EQ(crate.revision, 1u);
  EXPECT_EQ(crate.image.width, 8);
  library.add("Barrel", Image(1, 1));
  // Sorted by name, not by when they were added: Barrel came last.
  EXPECT_EQ(library.ids(), (std::vector<std::string>{"Barrel", "Crate"}));
}

TEST(SpriteLibrary, TheEmptyIdIsAPlainWhiteSquareWithoutComplaint) {
  SpriteLibrary library;
  // Captured around the lookup, so a message like the one for a missing id would be seen.
  testing::internal::CaptureStderr();
  const Sprite& solid = library.get("");
  EXPECT_TRUE(testing::internal::GetCapturedStderr().empty());
  EXPECT_EQ(&solid, &library.solid());
  EXPECT_EQ(solid.image.colorAt(0, 0), Color::white());
}
