#pragma once

#include "engine/core/entity.h"
#include "engine/core/handle.h"

namespace engine {

/// Shows or hides what a handle names, if it is still there. Screens hold handles to parts a template may
/// have left out or a scene may already have destroyed, so an absent target is quietly passed over.
inline void setActive(const EntityRef& ref, bool active) {
  if (Entity* e = ref.get()) e->setActive(active);
}

/// The same for a behaviour's handle: the behaviour's whole entity is shown or hidden.
template <class T>
void setActive(const Ref<T>& ref, bool active) {
  if (T* b = ref.get()) b->entity().setActive(active);
}

}  // namespace engine
