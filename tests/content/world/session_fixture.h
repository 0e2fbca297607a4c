#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/scenes/scene_list.h"
#include "content/session/game_session.h"
#include "content/session/sound_bank.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/vec2.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/visible_texts.h"

namespace testing_support {

/// "1280x720", for naming the case of a table over screen sizes.
inline std::string sizeName(engine::Vec2 size) {
  return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
}

inline bool overlap(const engine::UiBox& a, const engine::UiBox& b) { return a.overlaps(b); }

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

/// The zombie stage opens with the class choice and pauses one second in: plays that second, then taps
/// the card (RECON or BREACHER) as a player would, so play goes on with the interface back. Nothing on a
/// stage without the choice.
inline void chooseClass(content::GameSession& session, const char* card = "RECON") {
  engine::Scene& scene = session.scene();
  if (!scene.findByName("Class Canvas", true)) return;
  for (int i = 0; i < 65; ++i) scene.tick(1 / 60.0f);
  if (engine::Entity* e = scene.findByName(card).get())
    if (auto* button = e->get<engine::Button>()) button->click();
}

/// Whether `text` is among the texts a player sees now.
inline bool shows(const engine::Scene& scene, const std::string& text) {
  auto texts = engine::visibleTexts(scene);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

/// Taps the middle of a named interface element as a finger would: down on one frame, up on the next.
inline void tap(engine::Scene& scene, const std::string& name) {
  engine::EntityRef e = scene.findByName(name);
  ASSERT_TRUE(e) << name;
  engine::Vec2 at = e->get<engine::UiRect>()->rectOnScreen(scene.input().screenSize).centre();
  scene.input().pointerEvents = {{1, engine::PointerEvent::Phase::Down, at}};
  scene.tick(1 / 60.0f);
  scene.input().pointerEvents = {{1, engine::PointerEvent::Phase::Up, at}};
  scene.tick(1 / 60.0f);
}

/// One frame played by a bot, as the headless runner feeds a frame: the bot fills a fresh input of the
/// scene's screen size, and the scene steps with it.
template <class Bot>
void playFrame(engine::Scene& scene, Bot& bot) {
  engine::InputState input;
  input.screenSize = scene.input().screenSize;
  bot.play(scene, input);
  scene.input() = input;
  scene.tick(1 / 60.0f);
}

}  // namespace testing_support
