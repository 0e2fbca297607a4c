#include "app/autoplay.h"

#include <memory>

#include "content/bot/menu_bot.h"
#include "content/bot/stage_bot.h"
#include "content/bot/zombie_bot.h"
#include "content/session/game_session.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/menu/play_manager.h"
#include "game/stage/game_manage.h"

namespace app {

Autoplay autoplayFor(content::GameSession& session) {
  if (session.scene().findFirst<game::PlayManager>()) {
    // From the menu into a stage, and on through the stages.
    auto bot = std::make_shared<content::bot::MenuBot>();
    return [bot](engine::Scene& scene, engine::InputState& input, int) { bot->play(scene, input); };
  }
  const auto* manage = session.scene().findFirst<game::GameManage>();
  if (manage && manage->gameMode == game::GameMode::ZombieMode) {
    auto bot = std::make_shared<content::bot::ZombieBot>();
    return [bot](engine::Scene& scene, engine::InputState& input, int) { bot->play(scene, input); };
  }
  if (!manage || manage->gameMode != game::GameMode::DefusalMode) {
    engine::logInfo("autoplay: no bot for this scene");
    return {};
  }
  // The bot keeps its plans between frames; the function is copied around, so it shares one bot.
  auto bot = std::make_shared<content::bot::StageBot>();
  return [bot](engine::Scene& scene, engine::InputState& input, int) { bot->play(scene, input); };
}

}  // namespace app
