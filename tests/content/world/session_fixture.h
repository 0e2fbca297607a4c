#pragma once

#include <memory>

#include "content/session/game_session.h"
#include "content/session/sound_bank.h"

namespace testing_support {

/// The sound bank takes a while to synthesise; every session in this test program shares one.
inline std::shared_ptr<const content::SoundBank> sharedSounds() {
  static const std::shared_ptr<const content::SoundBank> bank = content::makeSoundBank();
  return bank;
}

inline content::SessionOptions sessionOptions(uint64_t seed = 1) {
  content::SessionOptions options;
  options.seed = seed;
  options.sounds = sharedSounds();
  return options;
}

}  // namespace testing_support
