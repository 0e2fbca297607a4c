/*
 * Builds the settings canvas from rows, each a caption with a slider or a toggle on its right.
 * Kept values are read once, while the panel is built, and turned into slider positions or on/off
 * states. Changes travel back through callbacks: the volumes go to the caller's setters, the touch
 * settings are written straight to the scene's stored numbers. Those callbacks keep a plain
 * pointer to the scene, so the scene must outlive the panel.
 */
#include "content/menu/settings_panel.h"

#include <string>

#include "content/ui/ui_kit.h"
#include "engine/core/scene.h"
#include "engine/core/set_active.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/menu/settings_slider.h"
#include "game/menu/volume.h"
#include "game/services/preference_access.h"

namespace content {

namespace {

using engine::Vec2;

constexpr float kRowHeight = 80;
constexpr float kTrackWidth = 460;

// Gives a fraction from 0 to 1, not a percentage: with a range of 50 to 150, a stored 100 gives
// 0.5. The range must not be empty, since its width is the divisor.
float percentOf(const engine::Scene& scene, const game::StoredNumber& number) {
  return static_cast<float>(number.read(scene) - number.lowest) /
         static_cast<float>(number.highest - number.lowest);
}

// Hangs the row from the panel's top edge, so y is negative and marks the row's centre. A null
// icon leaves its space empty, which keeps the captions of all rows in one column.
engine::Entity& row(engine::Entity& panel, const std::string& name, float y, const char* icon,
                    const std::string& caption) {
  engine::Entity& r = uiNode(panel, name, Place::at({0.5f, 1}, {0, y}, {980, kRowHeight}));
  if (icon) addImage(uiNode(r, "Icon", Place::at({0, 0.5f}, {40, 0}, {64, 64})), icon, palette::kMuted);
  engine::Entity& text = uiNode(r, "Caption", Place::at({0, 0.5f}, {270, 0}, {340, 70}));
  addLabel(text, caption, 36, palette::kText, {engine::HorizontalAlign::Left, engine::VerticalAlign::Middle});
  return r;
}

// A slider on the right of a row: the track takes the press, the fill and knob show the value.
game::SettingsSlider& slider(engine::Entity& r, float value, std::function<void(float)> changed) {
  engine::Entity& track =
      uiNode(r, "Slider", Place::at({1, 0.5f}, {-kTrackWidth / 2 - 130, 0}, {kTrackWidth, 64}));
  addImage(track, "", engine::Color::clear());  // the whole height takes the finger, not just the line
  track.add<engine::PointerEvents>();
  // The pad and the keyboard reach it like any button; their left and right move the knob.
  auto& focus = track.add<engine::Button>();
  engine::Entity& line = uiNode(track, "Track", Place::at({0.5f, 0.5f}, {}, {kTrackWidth, 18}));
  addImage(line, "bar_fill", palette::kPanelEdge);
  auto& fill = addImage(uiNode(line, "Fill", Place::fill()), "bar_fill", palette::kAccent);
  fill.type = engine::ImageType::Filled;
  fill.fillMethod = engine::FillMethod::Horizontal;
  engine::Entity& knob = uiNode(track, "Knob", Place::at({1, 0.5f}, {}, {54, 54}));
  // The track's own image is clear, so the knob is what takes the focus colour.
  focus.targetImage = engine::Ref<engine::UiImage>(addImage(knob, "ui_button_round", palette::kText));
  focus.selectedColor = palette::kAccent;
  engine::Entity& percent = uiNode(r, "Value", Place::at({1, 0.5f}, {-60, 0}, {110, 60}));
  auto& s = track.add<game::SettingsSlider>();
  s.fill = engine::Ref<engine::UiImage>(fill);
  s.knob = engine::Ref<engine::UiRect>(*knob.get<engine::UiRect>());
  s.valueText = engine::Ref<engine::Text>(addLabel(percent, "", 32, palette::kMuted));
  // Set before the callback is attached, so showing the kept value cannot store it again or call a
  // volume setter.
  s.setValue(value);
  s.onValueChanged = std::move(changed);
  return s;
}

void header(engine::Entity& panel, const std::string& name, float y, const std::string& text) {
  engine::Entity& e = uiNode(panel, name, Place::at({0, 1}, {290, y}, {500, 50}));
  addLabel(e, text, 28, palette::kMuted, {engine::HorizontalAlign::Left, engine::VerticalAlign::Middle})
      .bold = true;
}

// The size and opacity sliders run over their setting's range, shown as the percentage it gives.
game::SettingsSlider& rangeSlider(engine::Entity& r, engine::Scene& scene, const game::StoredNumber& number) {
  auto span = static_cast<float>(number.highest - number.lowest);
  engine::Scene* s = &scene;
  // Copied because the callbacks outlive this call, and the number came in by reference.
  game::StoredNumber kept = number;
  // The cast drops the fraction, so adding 0.5 first rounds to the nearest whole number. With a
  // range of 50 to 150, 0.337 becomes 50 + 34 = 84; 0 gives the lowest value and 1 the highest.
  auto toStored = [kept, span](float v) { return kept.lowest + static_cast<int32_t>(v * span + 0.5f); };
  // The function needs its namespace here because the local variable of the same name already
  // hides it.
  game::SettingsSlider& slider = content::slider(
      r, percentOf(scene, number), [s, kept, toStored](float v) { kept.write(*s, toStored(v)); });
  slider.format = [toStored](float v) { return std::to_string(toStored(v)) + "%"; };
  // The first value was set inside the helper, before this format existed, so it is set again. The
  // callback is attached by now, but rounding leads back to the number already stored.
  slider.setValue(slider.value());
  return slider;
}

game::SettingsToggle& toggle(engine::Entity& r, bool on, std::function<void(bool)> changed) {
  engine::Entity& e = uiNode(r, "Toggle", Place::at({1, 0.5f}, {-150, 0}, {200, 66}));
  auto& image = addImage(e, "ui_button_rect", palette::kPanelEdge);
  image.sliceBorder = 32;
  e.add<engine::Button>();
  auto& t = e.add<game::SettingsToggle>();
  t.caption = engine::Ref<engine::Text>(addLabel(uiNode(e, "Caption", Place::fill()), "", 32));
  t.caption->bold = true;
  t.background = engine::Ref<engine::UiImage>(image);
  // As with the sliders, the state is set before the callback is attached, so building the toggle
  // writes nothing.
  t.setOn(on);
  t.onValueChanged = std::move(changed);
  return t;
}

}  // namespace

engine::EntityRef buildSettingsPanel(engine::Scene& scene, int sortOrder, SettingsActions actions) {
  engine::Entity& canvas = makeCanvas(scene, "Settings Menu", sortOrder);
  canvas.get<engine::UiCanvas>()->menu = true;
  addImage(uiNode(canvas, "Shade", Place::fill()), "", palette::kInk.withAlpha(0.75f));
  engine::Entity& panel = uiNode(canvas, "Panel", Place::at({0.5f, 0.5f}, {0, 0}, {1080, 790}));
  addImage(panel, "ui_panel", palette::kPanel.withAlpha(1)).sliceBorder = 32;
  // The panel's picture lets a little through; under the rows the screen behind must not show.
  Place solid = Place::fill();
  solid.size = {-24, -24};
  addImage(uiNode(panel, "Backing", solid), "", palette::kInk);
  inPortrait(panel, Place::at({0.5f, 0.5f}, {0, 0}, {1040, 820}));
  label(panel, "Title", Place::at({0.5f, 1}, {0, -60}, {900, 80}), "SETTINGS", 58, palette::kAccent).bold =
      true;

  engine::Scene* s = &scene;
  // Running centre line, measured down from the panel's top. The last row sits at -630 and ends at
  // -670; in the 790 high panel the DONE button begins at -680. Another row therefore needs a
  // taller panel, sideways and upright.
  float y = -130;
  header(panel, "Sound", y, "SOUND");
  y -= 55;
  slider(row(panel, "Music", y, "icon_music", "Music"), game::keptMusicVolume(scene), actions.setMusicVolume);
  y -= kRowHeight;
  slider(row(panel, "Effects", y, "icon_sfx", "Effects"), game::keptSfxVolume(scene), actions.setSfxVolume);
  y -= kRowHeight - 10;
  header(panel, "Touch", y, "TOUCH CONTROLS");
  y -= 55;
  // Stored as a number: anything but 0 reads as on, and a change writes 1 or 0.
  toggle(row(panel, "Left Handed", y, nullptr, "Left-handed"), game::kStoredLeftHanded.read(scene) != 0,
         [s](bool on) { game::kStoredLeftHanded.write(*s, on ? 1 : 0); });
  y -= kRowHeight;
  rangeSlider(row(panel, "Stick Size", y, nullptr, "Stick size"), scene, game::kStoredStickSize);
  y -= kRowHeight;
  slider(row(panel, "Stick Opacity", y, nullptr, "Stick opacity"),
         percentOf(scene, game::kStoredStickOpacity), [s](float v) {
           const auto& n = game::kStoredStickOpacity;
           // Maps the 0 to 1 position back into the stored range, rounding to the nearest whole
           // number.
           n.write(*s, n.lowest + static_cast<int32_t>(v * static_cast<float>(n.highest - n.lowest) + 0.5f));
         });
  y -= kRowHeight;
  toggle(row(panel, "Touch Shown", y, nullptr, "On a desktop"),
         game::kStoredTouchControlsShown.read(scene) != 0,
         [s](bool on) { game::kStoredTouchControlsShown.write(*s, on ? 1 : 0); });

  engine::EntityRef self = canvas.ref();
  // The caller's close runs first, while the panel is still showing, and may be left empty. The
  // canvas is captured as a handle rather than as the local reference.
  button(
      panel, "Close Settings", Place::at({0.5f, 0}, {0, 65}, {380, 90}), "DONE",
      [self, close = actions.close] {
        if (close) close();
        engine::setActive(self, false);
      },
      palette::kGo);
  // The whole canvas is switched off, not just the panel on it: a menu canvas left on would keep
  // the keys and the pad to itself.
  canvas.setActive(false);
  return canvas.ref();
}

}  // namespace content
