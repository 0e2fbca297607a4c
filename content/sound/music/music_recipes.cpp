/*
 * Lists the jingles and themes as recipes, storing each function itself, so building the table
 * renders no audio.
 */
#include "content/sound/music/themes.h"
#include "content/sound/sound_recipe.h"

namespace content {

std::vector<SoundRecipe> musicRecipes() {
  // The final true goes with the four themes that finish in renderLoop; the jingles finish in
  // renderPhrase and leave it out.
  return {
      {"stage_clear", SoundFamily::Jingle, music::stageClearJingle},
      {"game_over", SoundFamily::Jingle, music::gameOverSting},
      {"wave_start", SoundFamily::Jingle, music::waveStartSting},
      {"music_menu", SoundFamily::Music, music::menuTheme, true},
      {"music_zombie", SoundFamily::Music, music::zombieTheme, true},
      {"music_defusal", SoundFamily::Music, music::defusalTheme, true},
      {"music_breach", SoundFamily::Music, music::breachTheme, true},
  };
}

}  // namespace content
