/*
 * Keeps listeners in a vector under increasing ids, and calls them through a snapshot of those ids
 * so that the list may change during a call.
 */
#include "engine/ui/ui_event.h"

#include <algorithm>

namespace engine {

ListenerId UiEvent::addListener(std::function<void()> listener) {
  ListenerId id = nextId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

bool UiEvent::removeListener(ListenerId id) {
  return std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; }) > 0;
}

void UiEvent::removeAllListeners() { listeners_.clear(); }

void UiEvent::invoke() const {
  std::vector<ListenerId> due;
  due.reserve(listeners_.size());
  for (const Listener& l : listeners_) due.push_back(l.id);
  // Each id is looked up afresh, because a listener may have moved or erased entries: if A removes
  // B, B is skipped.
  for (ListenerId id : due) {
    auto it =
        std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
    if (it == listeners_.end() || !it->call) continue;
    // A copy: the listener may remove itself, which would destroy the function while it runs.
    std::function<void()> call = it->call;
    call();
  }
}

}  // namespace engine
