#include "game/menu/touch_layout.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/services/preference_access.h"

namespace game {

namespace {

template <typename Placement>
void mirror(Placement& p) {
  float min = p.anchorMin.x;
  p.anchorMin.x = 1 - p.anchorMax.x;
  p.anchorMax.x = 1 - min;
  p.pivot.x = 1 - p.pivot.x;
  p.anchoredPosition.x = -p.anchoredPosition.x;
}

// Every element below the panel changes sides; its own layout within its parent mirrors with it, so a
// stick's resting base stays in the same corner of its zone, seen from the other side. Mirroring twice
// gives the layout back as it was. An element with left-handed places of its own takes those instead
// (what it holds still mirrors).
void mirrorBelow(engine::Entity& e) {
  for (const engine::EntityRef& child : e.transform().children()) {
    engine::Entity* c = child.get();
    if (!c) continue;
    if (!c->get<HandedLayout>()) {
      if (auto* rect = c->get<engine::UiRect>()) mirror(*rect);
      if (auto* layout = c->get<engine::AspectLayout>()) {
        mirror(layout->landscape);
        mirror(layout->portrait);
      }
    }
    mirrorBelow(*c);
  }
}

void fadeBelow(engine::Entity& e, float opacity) {
  if (auto* image = e.get<engine::UiImage>()) image->color.a *= opacity;
  for (const engine::EntityRef& child : e.transform().children())
    if (engine::Entity* c = child.get()) fadeBelow(*c, opacity);
}

void scaleRect(engine::Ref<engine::UiRect> ref, float scale) {
  if (engine::UiRect* rect = ref.get()) rect->sizeDelta = rect->sizeDelta * scale;
}

bool leftHandedSetting(const engine::Scene& scene) { return kStoredLeftHanded.read(scene) != 0; }

}  // namespace

engine::AspectLayout::Placement mirrored(engine::AspectLayout::Placement place) {
  mirror(place);
  return place;
}

void TouchLayout::onCreate() {
  apply(leftHandedSetting(scene()), static_cast<float>(kStoredStickSize.read(scene())) / 100.0f,
        static_cast<float>(kStoredStickOpacity.read(scene())) / 100.0f);
  if (kStoredTouchControlsShown.read(scene()) == 0)
    scene().system<engine::UiSystem>().hideTouchControlsUntilAFinger();
}

void TouchLayout::onFrame(float) {
  if (applied_ && leftHandedSetting(scene()) != mirrored_) turnOver();
}

void TouchLayout::apply(bool leftHanded, float stickScale, float opacity) {
  if (applied_) return;
  applied_ = true;
  if (leftHanded) turnOver();
  for (const engine::Ref<engine::Joystick>& ref : sticks) {
    engine::Joystick* stick = ref.get();
    if (!stick) continue;
    // A stick that takes its reach from its base would follow on its own; one with a set reach is told.
    if (stick->radius > 0) stick->radius *= stickScale;
    scaleRect(stick->base, stickScale);
    scaleRect(stick->handle, stickScale);
  }
  if (opacity < 1) fadeBelow(entity(), opacity);
}

void TouchLayout::turnOver() {
  // A stick under a thumb lets go first: its resting place is about to move to the other side.
  for (const engine::Ref<engine::Joystick>& ref : sticks)
    if (engine::Joystick* stick = ref.get()) stick->returnHome();
  mirrorBelow(entity());
  mirrored_ = !mirrored_;
}

void HandedLayout::follow() {
  auto* layout = entity().get<engine::AspectLayout>();
  if (!layout) return;
  // The places it was built with are the right-handed ones.
  if (!captured_) {
    rightLandscape_ = layout->landscape;
    rightPortrait_ = layout->portrait;
    captured_ = true;
  }
  left_ = leftHandedSetting(scene());
  if (left_) {
    layout->landscape = landscape;
    layout->portrait = portrait;
  } else {
    layout->landscape = rightLandscape_;
    layout->portrait = rightPortrait_;
  }
  layout->apply();
}

}  // namespace game
