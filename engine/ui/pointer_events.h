#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/vec2.h"

namespace engine {

/// One pointer as a control sees it.
struct PointerData {
  int64_t pointerId = 0;
  /// Pixels, origin top-left, y down.
  Vec2 screenPosition{};
  /// The control's canvas units, origin bottom-left, y up.
  Vec2 canvasPosition{};
  /// Screen pixels moved since this pointer's previous event (zero on down).
  Vec2 delta{};
};

/// Raw pointer callbacks for a control that is neither a button nor a stick: an on-screen fire or dash
/// button that dims under the finger and acts while held. Each finger that lands on it gets its own down,
/// drags and up; the finger stays with it wherever it slides until it lifts.
class PointerEvents : public Behaviour {
 public:
  std::function<void(const PointerData&)> onPointerDown;
  std::function<void(const PointerData&)> onDrag;
  std::function<void(const PointerData&)> onPointerUp;

  /// At least one finger holds it.
  bool isPressed() const { return !held_.empty(); }
  bool holds(int64_t pointerId) const;

  /// Hiding the control lifts its fingers (onPointerUp), so nothing stays "held" behind a closed panel.
  /// A control being destroyed lets go silently: what its callbacks refer to may be going too.
  void onDisable() override;

 private:
  friend class UiSystem;
  void down(const PointerData& data);
  void drag(const PointerData& data);
  void up(const PointerData& data);

  std::vector<PointerData> held_;
};

}  // namespace engine
