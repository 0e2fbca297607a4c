#include "content/bot/menu_bot.h"

#include "content/bot/stage_bot.h"
#include "content/bot/zombie_bot.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_rect.h"
#include "game/menu/play_manager.h"
#include "game/stage/game_manage.h"

namespace content::bot {

namespace {
// The finger the bot taps the menus with; none of the stage bots' sticks uses a pointer.
constexpr int64_t kMenuFinger = 72;
// Frames between taps, about what a quick player takes to find the next button.
constexpr int kBetweenTaps = 20;
}  // namespace

MenuBot::MenuBot() = default;
MenuBot::~MenuBot() = default;

void MenuBot::play(engine::Scene& scene, engine::InputState& input) {
  if (const auto* manage = scene.findFirst<game::GameManage>()) {
    if (manage->gameMode == game::GameMode::ZombieMode) {
      if (!zombieBot_) zombieBot_ = std::make_unique<ZombieBot>();
      zombieBot_->play(scene, input);
    } else {
      if (!stageBot_) stageBot_ = std::make_unique<StageBot>();
      stageBot_->play(scene, input);
    }
    return;
  }
  if (lifting_) {
    input.pointerEvents.push_back({kMenuFinger, engine::PointerEvent::Phase::Up, tapAt_});
    lifting_ = false;
    wait_ = kBetweenTaps;
    return;
  }
  if (wait_ > 0) {
    --wait_;
    return;
  }
  const auto* menu = scene.findFirst<game::PlayManager>();
  if (!menu) return;
  // An advert on the way back from a stage: closed as soon as it may be.
  if (scene.clock().isHeldBy(engine::Clock::Hold::Advert)) {
    input.press(engine::Action::Cancel);
    return;
  }
  std::string screen = menu->screenShown();
  if (screen == "welcome") {
    tap(scene, input, "Claim");
  } else if (screen == "tag" || screen == "intro") {
    tap(scene, input, "Tap To Start");
  } else if (screen == "main") {
    tap(scene, input, "Play");
  } else if (screen == "modes") {
    tap(scene, input, "Defusal Mode");
  } else if (screen == "settings") {
    tap(scene, input, "Close Settings");
  } else if (screen == "store") {
    tap(scene, input, "Exit Store");
  }
}

bool MenuBot::tap(engine::Scene& scene, engine::InputState& input, const char* name) {
  engine::EntityRef target = scene.findByName(name);
  if (!target) return false;
  tapAt_ = engine::uiBoxOnScreen(*target.get(), input.screenSize).centre();
  input.pointerEvents.push_back({kMenuFinger, engine::PointerEvent::Phase::Down, tapAt_});
  lifting_ = true;
  return true;
}

}  // namespace content::bot
