/*
 * Registers a contributor that reads the first three containers of the save database, in the order
 * primary, secondary, character. The database is looked up when the contributor runs, not at
 * registration.
 */
#include "content/menu/store_report.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/runtime/report.h"
#include "game/services/game_services.h"
#include "game/store/save_database.h"

namespace content {

void addEquippedReport(engine::RunReport& report) {
  report.addContributor([](engine::Scene& scene, nlohmann::ordered_json& out) {
    const game::SaveDataBase* db = scene.system<game::GameServices>().saveData;
    // Without a save database the key is left out altogether.
    if (!db) return;
    // A missing container and an empty one both give null.
    auto slot = [db](size_t i) {
      const game::Item* item = i < db->itemContainers.size() ? db->itemContainers[i].Item : nullptr;
      return item ? nlohmann::ordered_json{{"name", item->NameofItem}, {"skin", item->Skin}}
                  : nlohmann::ordered_json();
    };
    out["equipped"] = {{"primary", slot(0)}, {"secondary", slot(1)}, {"character", slot(2)}};
  });
}

}  // namespace content
