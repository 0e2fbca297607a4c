/*
 * Per-frame behaviours for the intro and the loading screen. The tag and the prompt each add up
 * unscaled time and turn it into an alpha, while the bar keeps no state and asks its controller
 * for the fraction every frame.
 */
#include "game/menu/menu_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "game/menu/loading.h"

namespace game {

void MakersTag::onFrame(float) {
  const engine::InputState& input = scene().input();
  bool skipped = input.pressed(engine::Action::Submit) || input.pressed(engine::Action::Cancel);
  for (const engine::PointerEvent& p : input.pointerEvents)
    skipped |= p.phase == engine::PointerEvent::Phase::Down;
  shownFor_ += scene().clock().unscaledDt();
  // A skip jumps to the end of the hold, so the tag still fades out; once the fade has begun, a
  // press changes nothing.
  if (skipped && shownFor_ < holdSeconds) shownFor_ = holdSeconds;
  // Negative during the hold. With the defaults, 2.5 s gives (2.5 - 2.2) / 0.6 = 0.5, half
  // transparent. The floor keeps a fadeSeconds of 0 from dividing by zero.
  float fading = (shownFor_ - holdSeconds) / std::max(fadeSeconds, 1e-3f);
  if (auto* group = entity().get<engine::UiGroup>()) {
    group->alpha = std::clamp(1 - fading, 0.0f, 1.0f);
    // The intro under it takes the taps as soon as the tag starts to go.
    group->blocksRaycasts = fading <= 0;
  }
  if (fading >= 1) entity().setActive(false);
}

void TapPrompt::onFrame(float) {
  time_ += scene().clock().unscaledDt();
  if (engine::Text* t = text.get()) {
    float wave = 0.5f + 0.5f * std::cos(time_ * 6.2831853f / std::max(periodSeconds, 0.1f));
    t->color.a = 0.35f + 0.65f * wave;
  }
}

void LoadingBarFill::onFrame(float) {
  const LoadingController* c = controller.get();
  if (engine::UiImage* f = fill.get()) f->setFillAmount(c ? c->loadingFraction() : 0);
}

}  // namespace game
