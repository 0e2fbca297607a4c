#pragma once

#include <memory>
#include <vector>

namespace engine {
class Scene;
class AudioClip;
}  // namespace engine

namespace content {

/// Every synthesised sound of the game as shared clips. Making it is the slowest part of start-up, so a
/// process that runs many sessions (the tests) makes it once and hands it to each.
struct SoundBank {
  std::vector<std::shared_ptr<const engine::AudioClip>> clips;
};

std::shared_ptr<const SoundBank> makeSoundBank();

/// Registers the bank's clips in the scene's clip library under their ids.
void installSounds(engine::Scene& scene, const SoundBank& bank);

}  // namespace content
