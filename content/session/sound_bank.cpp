/*
 * Synthesis and registration are separate steps here, so one bank can be installed into many
 * scenes without being made again.
 */
#include "content/session/sound_bank.h"

#include "content/sound/generated_sound.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/core/scene.h"

namespace content {

std::shared_ptr<const SoundBank> makeSoundBank() {
  auto bank = std::make_shared<SoundBank>();
  // The reference is non-const so each sample buffer can be moved out of the temporary list, which
  // dies with the loop.
  for (GeneratedSound& sound : generateSounds())
    bank->clips.push_back(engine::AudioClip::make(sound.id, std::move(sound.samples), sound.sampleRate));
  return bank;
}

void installSounds(engine::Scene& scene, const SoundBank& bank) {
  auto& library = scene.system<engine::AudioClipLibrary>();
  for (const auto& clip : bank.clips) library.add(clip);
}

}  // namespace content
