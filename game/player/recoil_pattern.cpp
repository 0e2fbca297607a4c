#include "game/player/recoil_pattern.h"

#include "engine/core/transform.h"

namespace game {

void RecoilPattern::onCreate() {
  currentammo = OriginalClipSize;
  storePattern.insert(storePattern.end(), Patterns.begin(), Patterns.end());
}

void RecoilPattern::RemovePattern() {
  if (!Patterns.empty()) Patterns.erase(Patterns.begin());
}

void RecoilPattern::ResetPattern() {
  Restorepattern();
  transform().setLocalPosition(originalpos);
}

void RecoilPattern::Restorepattern() {
  Patterns.insert(Patterns.end(), storePattern.begin(), storePattern.end());
}

void RecoilPattern::StorePattern() { Patterns.push_back(transform().localPosition()); }

void RecoilPattern::StoreOriginalPos() { originalpos = transform().localPosition(); }

engine::Vec2 stepRecoil(RecoilPattern& pattern) {
  if (pattern.Patterns.empty()) pattern.ResetPattern();
  // An empty authored pattern is an authoring error; the muzzle then stays at rest rather than reading
  // past the end.
  if (pattern.Patterns.empty()) return pattern.originalpos;
  engine::Vec2 offset = pattern.Nextpattern();
  pattern.transform().setLocalPosition(offset);
  pattern.RemovePattern();
  return offset;
}

}  // namespace game
