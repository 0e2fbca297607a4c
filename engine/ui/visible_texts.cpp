/*
 * Collects the texts that show on screen by filtering the interface's draw list, and gives nothing
 * when the scene has no UiSystem.
 */
#include "engine/ui/visible_texts.h"

#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

std::vector<const Text*> visibleTextItems(const Scene& scene) {
  std::vector<const Text*> out;
  const UiSystem* ui = scene.findSystem<UiSystem>();
  if (!ui) return out;
  // Text alpha and group alpha multiply: 0.5 under a group at 0 gives 0, and the text is left out.
  for (const UiDrawItem& item : ui->drawList())
    for (const auto& b : item.entity->behaviours())
      if (const auto* text = dynamic_cast<const Text*>(b.get()))
        if (text->enabled() && !text->text.empty() && text->color.a * item.group.alpha > 0)
          out.push_back(text);
  return out;
}

std::vector<std::string> visibleTexts(const Scene& scene) {
  std::vector<std::string> out;
  for (const Text* text : visibleTextItems(scene)) out.push_back(text->text);
  return out;
}

}  // namespace engine
