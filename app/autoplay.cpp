#include "app/autoplay.h"

#include "content/session/game_session.h"
#include "engine/core/log.h"

namespace app {

Autoplay autoplayFor(content::GameSession&) {
  // TODO(autoplay): the game's bot (walk to the nearest enemy, aim, fire, pick up) plugs in here once the
  // stages exist; until then every scene runs on the recorded or device input alone.
  engine::logInfo("autoplay: no bot for this scene");
  return {};
}

}  // namespace app
