/*
 * Gathers a run's facts from the scene into one ordered JSON object, then passes that object to
 * each contributor in the order they were added.
 */
#include "engine/runtime/report.h"

#include <cstdio>

#include "engine/core/scene.h"
#include "engine/ui/visible_texts.h"

namespace engine {

std::string hashText(uint64_t hash) {
  // Sixteen digits plus the terminating null. Leading zeros are kept, so 255 becomes
  // 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

nlohmann::ordered_json RunReport::build(Scene& scene, int sceneIndex, int frames, uint64_t seed) const {
  nlohmann::ordered_json report;
  report["scene"] = sceneIndex;
  report["frames"] = frames;
  report["gameTime"] = scene.clock().gameTime();
  report["seed"] = seed;
  report["entities"] = scene.entityCount();
  report["stateHash"] = hashText(scene.stateHash());
  report["texts"] = visibleTexts(scene);
  for (const Contributor& c : contributors_) c(scene, report);
  return report;
}

}  // namespace engine
