#pragma once

#include <functional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/ui/text.h"

namespace engine {
class Entity;
class Scene;
class UiCanvas;
class UiImage;
class Button;
}  // namespace engine

namespace content {

/// The game's palette for interface work, so every screen speaks the same colours.
namespace palette {
inline constexpr engine::Color kInk = engine::Color::hex(0x0e1217);
inline constexpr engine::Color kPanel = engine::Color::hex(0x1c2530, 0.92f);
inline constexpr engine::Color kPanelEdge = engine::Color::hex(0x3a4a5c);
inline constexpr engine::Color kText = engine::Color::hex(0xf1f4f7);
inline constexpr engine::Color kMuted = engine::Color::hex(0x9aabbd);
inline constexpr engine::Color kAccent = engine::Color::hex(0xf2b233);
inline constexpr engine::Color kDanger = engine::Color::hex(0xd9503f);
inline constexpr engine::Color kGo = engine::Color::hex(0x3f9d5a);
/// Guns are dark metal: each picture of one stands on a soft light of this colour, so it reads on the dark
/// panels.
inline constexpr engine::Color kBacklight = engine::Color::hex(0x9db0c4, 0.5f);
}  // namespace palette

/// Where a UI element sits in its parent: anchors (0..1), its position from the anchor and its size, in
/// reference pixels of the 1920x1080 landscape layout.
struct Place {
  engine::Vec2 anchorMin{0.5f, 0.5f};
  engine::Vec2 anchorMax{0.5f, 0.5f};
  engine::Vec2 position{};
  engine::Vec2 size{100, 100};
  engine::Vec2 pivot{0.5f, 0.5f};

  static Place fill() { return {{0, 0}, {1, 1}, {}, {}}; }
  static Place at(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    return {anchor, anchor, position, size, {0.5f, 0.5f}};
  }
};

/// Gives an element a second placement for portrait screens; its current one stays for landscape.
void inPortrait(engine::Entity& e, const Place& portrait);

engine::Entity& makeCanvas(engine::Scene& scene, std::string name, int sortOrder = 0);
engine::Entity& uiNode(engine::Entity& parent, std::string name, const Place& place);
engine::UiImage& addImage(engine::Entity& e, std::string sprite,
                          engine::Color color = engine::Color::white());
engine::Text& addLabel(engine::Entity& e, std::string text, float size, engine::Color color = palette::kText,
                       engine::TextAlignment align = {engine::HorizontalAlign::Centre,
                                                      engine::VerticalAlign::Middle});
/// A text on its own child element.
engine::Text& label(engine::Entity& parent, std::string name, const Place& place, std::string text,
                    float size, engine::Color color = palette::kText);
/// A rounded button with a caption; the listener runs on click.
engine::Button& button(engine::Entity& parent, std::string name, const Place& place, std::string caption,
                       std::function<void()> onClick, engine::Color color = palette::kGo);

}  // namespace content
