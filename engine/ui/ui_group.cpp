/*
 * Combines the enabled groups from an entity up to its canvas into one alpha and two flags; nested
 * alphas of 0.5 give 0.25.
 */
#include "engine/ui/ui_group.h"

#include <algorithm>
#include <vector>

#include "engine/core/entity.h"
#include "engine/ui/ui_canvas.h"

namespace engine {

void UiGroupState::apply(const Entity& entity) {
  for (const auto& b : entity.behaviours()) {
    const auto* group = dynamic_cast<const UiGroup*>(b.get());
    if (!group || !group->enabled()) continue;
    alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    interactable = interactable && group->interactable;
    blocksRaycasts = blocksRaycasts && group->blocksRaycasts;
  }
}

UiGroupState groupStateOf(const Entity& entity) {
  UiGroupState state;
  for (const Entity* e = &entity; e; e = e->transform().parent().get()) {
    state.apply(*e);
    // Checked after apply, so groups on the canvas entity itself still count.
    if (e->get<UiCanvas>()) break;
  }
  return state;
}

}  // namespace engine
