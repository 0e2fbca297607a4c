#pragma once

#include <cstdint>
#include <string>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine::testing {

// The reference screen, so one canvas unit is one pixel and screen y = 1080 - canvas y.
inline constexpr Vec2 kReferenceScreen{1920, 1080};
inline constexpr float kFrame = 1.0f / 60.0f;

inline Vec2 onScreen(Vec2 canvasPoint) { return {canvasPoint.x, kReferenceScreen.y - canvasPoint.y}; }

inline Entity& makeCanvas(Scene& scene, int sortOrder = 0, std::string name = "canvas") {
  scene.input().screenSize = kReferenceScreen;
  Entity& e = scene.create(std::move(name));
  e.add<UiCanvas>().sortOrder = sortOrder;
  scene.commit(e);
  return e;
}

/// A box centred at `centre` (canvas units of a reference-sized parent), anchored to the parent's
/// bottom-left corner.
inline Entity& makeBox(Scene& scene, EntityRef parent, Vec2 centre, Vec2 size, std::string name = "box") {
  Entity& e = scene.create(std::move(name), {}, 0, parent);
  auto& rect = e.add<UiRect>();
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.anchoredPosition = centre;
  rect.sizeDelta = size;
  scene.commit(e);
  return e;
}

/// An image with a button on it.
inline Button& makeButton(Scene& scene, EntityRef parent, Vec2 centre, Vec2 size = {200, 100},
                          std::string name = "button") {
  Entity& e = makeBox(scene, parent, centre, size, std::move(name));
  e.add<UiImage>();
  return e.add<Button>();
}

inline void pointer(Scene& scene, int64_t id, PointerEvent::Phase phase, Vec2 canvasPoint) {
  scene.input().pointerEvents.push_back({id, phase, onScreen(canvasPoint)});
}
inline void down(Scene& scene, int64_t id, Vec2 at) { pointer(scene, id, PointerEvent::Phase::Down, at); }
inline void move(Scene& scene, int64_t id, Vec2 to) { pointer(scene, id, PointerEvent::Phase::Move, to); }
inline void up(Scene& scene, int64_t id, Vec2 at) { pointer(scene, id, PointerEvent::Phase::Up, at); }

inline UiSystem& ui(Scene& scene) { return scene.system<UiSystem>(); }

}  // namespace engine::testing
