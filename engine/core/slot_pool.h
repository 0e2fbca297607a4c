#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

/// Slots with generations and a free list: what the scene keeps its entities, behaviours and routines in.
/// A slot taken gets the generation it has now, so a SlotId made then names it until it is released;
/// releasing bumps the generation (never to 0, which names nothing) and the slot is the next one taken
/// again (the last released first). Items are not reset on release: the owner clears what it must.
template <class T>
class SlotPool {
 public:
  /// A free slot, the last released first, or a new one at the end.
  uint32_t take() {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.push_back({});
    }
    slots_[index].live = true;
    return index;
  }
  void release(uint32_t index) {
    Slot& slot = slots_[index];
    slot.live = false;
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(index);
  }

  SlotId idOf(uint32_t index) const { return {index, slots_[index].generation}; }
  /// The item a handle names, or null once its slot was released (or for a handle of no slot).
  T* find(SlotId id) {
    if (id.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[id.index];
    return slot.live && slot.generation == id.generation ? &slot.item : nullptr;
  }
  const T* find(SlotId id) const { return const_cast<SlotPool*>(this)->find(id); }
  bool live(uint32_t index) const { return slots_[index].live; }

  T& operator[](uint32_t index) { return slots_[index].item; }
  const T& operator[](uint32_t index) const { return slots_[index].item; }
  /// Slots ever made, live or free.
  uint32_t size() const { return static_cast<uint32_t>(slots_.size()); }

 private:
  struct Slot {
    T item{};
    uint32_t generation = 1;
    bool live = false;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace engine
