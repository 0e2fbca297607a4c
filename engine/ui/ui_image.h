#pragma once

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/ui/image_fill.h"

namespace engine {

enum class ImageType : uint8_t { Simple, Filled };

/// A sprite or a plain colour filling its entity's rect. Shown while enabled; a filled image shows only
/// `fillAmount` of itself (health bars, reload rings).
class UiImage : public Behaviour {
 public:
  /// Sprite id in the catalog; empty draws a plain rectangle of the colour.
  std::string sprite;
  Color color = Color::white();
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  /// Catches touches (and so hides what is behind it from them).
  bool raycastTarget = true;
  /// Pixels of the sprite's edge kept unstretched on each side (nine-slice), so a rounded button keeps its
  /// corners at any width; 0 stretches the whole picture. Only simple images slice.
  float sliceBorder = 0;
  /// Draws the picture a quarter turn clockwise inside the rect: a picture drawn standing up (a gun, muzzle
  /// at the top) lies on its side, muzzle to the right. The rect keeps its size, so give it the turned
  /// picture's proportions. A sliced image does not turn.
  bool quarterTurn = false;
  /// Draws only the painted part of the sprite, its clear margin cut away, centred in the rect with its
  /// proportions kept. All fitted pictures on the screen share one scale in world units, the one at which
  /// the largest of them just fills its rect: a rifle spans its plate and a pistol beside it stays a pistol.
  /// Simple, unsliced images only.
  bool fitPainted = false;

  float fillAmount() const { return fillAmount_; }
  /// Clamped to 0..1 (NaN reads as 0).
  void setFillAmount(float amount);

  /// A button's colour transition, multiplied into the colour when drawn.
  Color tint() const { return tint_; }
  void setTint(Color tint) { tint_ = tint; }
  /// Colour times tint, with the alpha of the groups above.
  Color drawnColor(float groupAlpha) const;

  /// What to draw, in screen pixels (see FillShape); a simple image is its whole rect.
  FillShape shapeOnScreen(Vec2 screenSize) const;

 private:
  float fillAmount_ = 1;
  Color tint_ = Color::white();
};

}  // namespace engine
