#pragma once

#include "engine/core/behaviour.h"

namespace engine {

/// Fades, locks or lets touches through a whole panel at once: it applies to its own entity and every
/// descendant on the same canvas. Groups nest by multiplying alphas and and-ing the flags; a disabled
/// group has no effect.
class UiGroup : public Behaviour {
 public:
  /// Multiplies the drawn alpha of everything below (0..1).
  float alpha = 1;
  /// Off: controls below still catch touches but do nothing (a locked menu).
  bool interactable = true;
  /// Off: touches pass through everything below as if it were not there (a faded-out panel).
  bool blocksRaycasts = true;
};

/// What the groups at and above an element make of it.
struct UiGroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  /// Adds the groups on one entity (further down the tree).
  void apply(const Entity& entity);
};

/// Walks from the entity up to its canvas.
UiGroupState groupStateOf(const Entity& entity);

}  // namespace engine
