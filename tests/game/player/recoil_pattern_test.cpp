/*
 * Checks how a gun's muzzle is moved from shot to shot along a list of offsets. stepRecoil takes
 * the first offset left in Patterns, puts the muzzle there and returns it; a stored copy of the
 * whole list supplies the next pass and ResetPattern. The positions are local to the gun, and the
 * tests compare them as such.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "game/player/recoil_pattern.h"

using engine::Vec2;
using game::RecoilPattern;

namespace {
struct Muzzle {
  engine::Scene scene;
  engine::EntityRef gun, muzzle;
  RecoilPattern* pattern = nullptr;

  explicit Muzzle(std::vector<Vec2> offsets, int magazine = 6) {
    // The gun is moved and turned so that the muzzle's local and world positions differ, and a
    // mix-up of the two shows.
    engine::Entity& g = scene.create("gun", {5, 5}, 90);
    engine::Entity& m = scene.create("Bulletpoint", {}, 0, g.ref());
    m.transform().setLocalPosition({0, 0.6f});
    pattern = &m.add<RecoilPattern>();
    pattern->Patterns = std::move(offsets);
    pattern->originalpos = {0, 0.6f};
    pattern->OriginalClipSize = magazine;
    // Commit comes after the fields are set, because the full magazine and the stored copy of the
    // pattern are taken from them.
    scene.commit(g);
    gun = g.ref();
    muzzle = m.ref();
  }
  Vec2 at() { return muzzle.get()->transform().localPosition(); }
};
}  // namespace

TEST(RecoilPattern, AMadeMuzzleHasAFullMagazineAndKeepsTheWholePattern) {
  Muzzle m({{1, 0}, {2, 0}}, 7);
  EXPECT_EQ(m.pattern->currentammo, 7);
  EXPECT_EQ(m.pattern->storedPattern(), (std::vector<Vec2>{{1, 0}, {2, 0}}));
}

TEST(RecoilPattern, ShotsWalkTheOffsetsInOrderAndANewPassStartsWhereTheLastEnded) {
  const std::vector<Vec2> offsets{{0.1f, 0.6f}, {-0.1f, 0.6f}, {0.2f, 0.7f}, {-0.2f, 0.7f}};
  Muzzle m(offsets);
  // Six shots of a magazine of six, then three more after a refill: the pass goes on, it is not restarted.
  const int expected[] = {0, 1, 2, 3, 0, 1, 2, 3, 0};
  for (int shot = 0; shot < 9; ++shot) {
    Vec2 used = game::stepRecoil(*m.pattern);
    EXPECT_EQ(used, offsets[expected[shot]]) << "shot " << shot;
    EXPECT_EQ(m.at(), offsets[expected[shot]]) << "shot " << shot;
    // What is left is the rest of this pass.
    std::vector<Vec2> rest(offsets.begin() + expected[shot] + 1, offsets.end());
    // After shot 3 nothing is left; the list is restored by the next shot, which uses offset 0 and
    // leaves three.
    EXPECT_EQ(m.pattern->Patterns, rest) << "shot " << shot;
    // The sixth shot is two offsets into the second pass, so the shot after the refill must use
    // offset 2 and not 0.
    if (shot == 5) m.pattern->currentammo = m.pattern->OriginalClipSize;
  }
}

TEST(RecoilPattern, ResetPutsTheMuzzleAtRestAndRestoresTheWholePattern) {
  Muzzle m({{1, 0}, {2, 0}, {3, 0}});
  game::stepRecoil(*m.pattern);
  game::stepRecoil(*m.pattern);
  // With the working list emptied, the reset can draw on nothing but the stored copy.
  m.pattern->Patterns.clear();
  m.pattern->ResetPattern();
  EXPECT_EQ(m.at(), (Vec2{0, 0.6f}));
  EXPECT_EQ(m.pattern->Patterns, (std::vector<Vec2>{{1, 0}, {2, 0}, {3, 0}}));
}

TEST(RecoilPattern, AnEmptyPatternLeavesTheMuzzleAtRest) {
  Muzzle m({});
  // Moved off first, so that finding the muzzle at rest shows that the shot put it there.
  m.muzzle.get()->transform().setLocalPosition({4, 4});
  for (int shot = 0; shot < 3; ++shot) {
    EXPECT_EQ(game::stepRecoil(*m.pattern), (Vec2{0, 0.6f}));
    EXPECT_EQ(m.at(), (Vec2{0, 0.6f}));
  }
}

TEST(RecoilPattern, TheAuthoringCommandsRecordTheMuzzlesLocalPositions) {
  Muzzle m({});
  const Vec2 points[] = {{0.1f, 0.5f}, {-0.1f, 0.7f}};
  for (Vec2 p : points) {
    m.muzzle.get()->transform().setLocalPosition(p);
    // Appends the muzzle's present local position, so the order of the calls becomes the order of
    // the shots.
    m.pattern->StorePattern();
  }
  EXPECT_EQ(m.pattern->Patterns, (std::vector<Vec2>{points[0], points[1]}));
  // The gun sits away from the origin and turned, so a world position would not do as a rest point.
  m.muzzle.get()->transform().setLocalPosition({0, 0.65f});
  m.pattern->StoreOriginalPos();
  EXPECT_EQ(m.pattern->originalpos, (Vec2{0, 0.65f}));
}
