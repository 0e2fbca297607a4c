/*
 * Plays a list of clips on the AudioSource of its own entity, and uses MenuStatics to decide which
 * handler persists across scenes. Every frame polls the source; once it has stopped, the index
 * moves on and playCurrent hands over the next clip.
 */
#include "game/menu/music_handler.h"

#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "game/menu/menu_statics.h"

namespace game {

void MusicHandler::onCreate() {
  MenuStatics& statics = scene().system<MenuStatics>();
  if (statics.instance) {
    // The music of an earlier stage plays on; this one goes at the end of the frame.
    scene().destroy(self());
  } else if (Dontdestroyonload) {
    statics.instance = *this;
    entity().keepAcrossScenes = true;
  }
  Musicsource = entity().get<engine::AudioSource>();
  playCurrent();
}

void MusicHandler::onFrame(float) {
  engine::AudioSource* source = Musicsource.get();
  if (!source || source->isPlaying() || Musics.empty()) return;
  // Three clips run 0, 1, 2, 0; a list of one starts the same clip again.
  currentmusic = currentmusic + 1 >= static_cast<int>(Musics.size()) ? 0 : currentmusic + 1;
  playCurrent();
}

void MusicHandler::playCurrent() {
  engine::AudioSource* source = Musicsource.get();
  if (!source || Musics.empty()) return;
  if (currentmusic < 0 || currentmusic >= static_cast<int>(Musics.size())) currentmusic = 0;
  // onFrame moves on only when the source has stopped, which a looping clip would prevent.
  source->loop = false;
  source->clip = Musics[static_cast<size_t>(currentmusic)];
  source->play();
}

engine::ClipPtr MusicHandler::playing() const {
  const engine::AudioSource* source = Musicsource.get();
  if (!source || !source->isPlaying()) return nullptr;
  return source->clip;
}

}  // namespace game
