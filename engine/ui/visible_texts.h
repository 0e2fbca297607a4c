#pragma once

#include <string>
#include <vector>

namespace engine {

class Scene;
class Text;

/// The texts a player would read now, back to front (canvas order, then hierarchy order): enabled, active
/// on an enabled canvas, not empty and not faded to nothing by their colour or their groups.
std::vector<const Text*> visibleTextItems(const Scene& scene);
/// The strings of visibleTextItems, for the headless report.
std::vector<std::string> visibleTexts(const Scene& scene);

}  // namespace engine
