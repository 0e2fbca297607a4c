#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class AudioSource;
}

namespace game {

/// Plays its playlist one clip after another without end. The first handler that asks to persist while none
/// does becomes the one instance and is kept across scene changes, so the music runs on from stage to stage;
/// every later one removes itself. The main menu destroys it (tag "Audio"), and the next stage starts anew.
class MusicHandler : public engine::Behaviour {
 public:
  // ---- Authored
  bool Dontdestroyonload = true;
  /// Played in this order; not empty.
  std::vector<engine::ClipPtr> Musics;

  void onCreate() override;
  void onFrame(float dt) override;

  /// The clip playing now, or null.
  engine::ClipPtr playing() const;
  int currentMusic() const { return currentmusic; }

 private:
  void playCurrent();

  int currentmusic = 0;
  engine::Ref<engine::AudioSource> Musicsource;
};

}  // namespace game
