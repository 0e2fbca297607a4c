/*
 * Builds interface elements as entities with components, so that screens need not set up each part
 * by hand. uiNode() makes a child entity and copies a Place into its rect; addImage() and
 * addLabel() put a picture or text on an entity that exists, and label() and button() combine
 * these steps. The returned references let the caller adjust the component further.
 */
#include "content/ui/ui_kit.h"

#include "engine/core/scene.h"
#include "engine/ui/aspect_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace content {

// The landscape placement is copied from the rect at the time of the call, so place the element
// first; later changes to the rect don't reach the stored copy. An element without a rect is left
// alone.
void inPortrait(engine::Entity& e, const Place& portrait) {
  auto* rect = e.get<engine::UiRect>();
  if (!rect) return;
  auto& layout = e.add<engine::AspectLayout>();
  layout.landscape = {rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition, rect->sizeDelta};
  layout.portrait = {portrait.anchorMin, portrait.anchorMax, portrait.pivot, portrait.position,
                     portrait.size};
}

engine::Entity& makeCanvas(engine::Scene& scene, std::string name, int sortOrder) {
  engine::Entity& e = scene.create(std::move(name));
  e.add<engine::UiCanvas>().sortOrder = sortOrder;
  return e;
}

engine::Entity& uiNode(engine::Entity& parent, std::string name, const Place& place) {
  engine::Entity& e = parent.scene().create(std::move(name), {}, 0, parent.ref());
  auto& rect = e.add<engine::UiRect>();
  rect.anchorMin = place.anchorMin;
  rect.anchorMax = place.anchorMax;
  rect.anchoredPosition = place.position;
  rect.sizeDelta = place.size;
  rect.pivot = place.pivot;
  return e;
}

engine::UiImage& addImage(engine::Entity& e, std::string sprite, engine::Color color) {
  auto& image = e.add<engine::UiImage>();
  image.sprite = std::move(sprite);
  image.color = color;
  return image;
}

engine::Text& addLabel(engine::Entity& e, std::string text, float size, engine::Color color,
                       engine::TextAlignment align) {
  auto& t = e.add<engine::Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.color = color;
  t.alignment = align;
  return t;
}

engine::Text& label(engine::Entity& parent, std::string name, const Place& place, std::string text,
                    float size, engine::Color color) {
  return addLabel(uiNode(parent, std::move(name), place), std::move(text), size, color);
}

engine::Button& button(engine::Entity& parent, std::string name, const Place& place, std::string caption,
                       std::function<void()> onClick, engine::Color color) {
  engine::Entity& e = uiNode(parent, std::move(name), place);
  addImage(e, "ui_button_rect", color).sliceBorder = 32;
  auto& b = e.add<engine::Button>();
  // An empty function is not registered, so a button may be made without a listener and given one
  // later through the returned reference.
  if (onClick) b.onClick.addListener(std::move(onClick));
  engine::Entity& text = uiNode(e, "Caption", Place::fill());
  // The caption is sized from the button's height: 100 high gives 34. A stretched place with a
  // size of 0 would give text of size 0, so pass a real height.
  addLabel(text, std::move(caption), place.size.y * 0.34f).bold = true;
  return b;
}

}  // namespace content
