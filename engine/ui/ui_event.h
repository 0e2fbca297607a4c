#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using ListenerId = uint32_t;

/// A list of listeners called in the order they were added (a button's onClick).
class UiEvent {
 public:
  /// Returns an id for removeListener; ids are never 0 and never reused by this event.
  ListenerId addListener(std::function<void()> listener);
  /// False when no listener has that id (already removed, say).
  bool removeListener(ListenerId id);
  void removeAllListeners();
  /// Calls each listener present when the call began and still present when its turn comes: a listener
  /// may add or remove listeners (itself included) while the event runs.
  void invoke() const;
  size_t listenerCount() const { return listeners_.size(); }

 private:
  struct Listener {
    ListenerId id;
    std::function<void()> call;
  };
  std::vector<Listener> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace engine
