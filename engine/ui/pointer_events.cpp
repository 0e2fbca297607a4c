/*
 * Keeps one record for each finger on the control and turns pointer calls into callbacks. A down
 * adds the record, a drag replaces it, and an up or a disable removes it. The records change
 * before the callback runs, so a callback that asks isPressed() sees the new state.
 */
#include "engine/ui/pointer_events.h"

#include <algorithm>

#include "engine/core/entity.h"

namespace engine {

namespace {
// Called through a copy: a callback may replace itself while it runs.
void fire(const std::function<void(const PointerData&)>& callback, const PointerData& data) {
  if (!callback) return;
  auto call = callback;
  call(data);
}
}  // namespace

bool PointerEvents::holds(int64_t pointerId) const {
  return std::any_of(held_.begin(), held_.end(),
                     [&](const PointerData& d) { return d.pointerId == pointerId; });
}

void PointerEvents::onDisable() {
  std::vector<PointerData> lifted;
  // With held_ emptied first, a late up for one of these fingers finds no record and cannot fire a
  // second time.
  lifted.swap(held_);
  if (entity().isBeingDestroyed()) return;
  for (PointerData data : lifted) {
    data.delta = {};
    fire(onPointerUp, data);
  }
}

void PointerEvents::down(const PointerData& data) {
  // A repeated down for a finger already held is ignored, which keeps one record per pointer.
  if (holds(data.pointerId)) return;
  held_.push_back(data);
  fire(onPointerDown, data);
}

void PointerEvents::drag(const PointerData& data) {
  auto it = std::find_if(held_.begin(), held_.end(),
                         [&](const PointerData& d) { return d.pointerId == data.pointerId; });
  if (it == held_.end()) return;
  *it = data;
  fire(onDrag, data);
}

void PointerEvents::up(const PointerData& data) {
  if (std::erase_if(held_, [&](const PointerData& d) { return d.pointerId == data.pointerId; }) == 0) return;
  fire(onPointerUp, data);
}

}  // namespace engine
