// libFuzzer target: any bytes as a save file. The reader either refuses them or reads them into a store
// whose every index holds; what the store then writes is read back to the same state.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/items/item_records.h"
#include "game/store/save_codec.h"
#include "game/store/save_file.h"

namespace {

struct World {
  game::Weapon rifle, pistol;
  game::AbilityItem ranger;
  std::vector<game::StoreOffer> offers;
  std::vector<game::Item*> first;
  World() {
    rifle.instanceID = 1;
    pistol.instanceID = 2;
    ranger.instanceID = 8;
    offers = {{&rifle, true, {{101, "rifle_0", "", 0, 22}, {102, "rifle_1", "", 100, 26}}},
              {&pistol, true, {{111, "pistol_0", "", 0, 30}}},
              {&ranger, false, {{201, "ranger_0", "", 50, 0}, {202, "ranger_1", "", 150, 25}}}};
    first = {&rifle, &pistol, &ranger};
  }
};

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  game::SavedText saved;
  if (!game::decodeSaveFile(bytes, &saved)) {
    // The bare text reader gets the same bytes too: most inputs never get past the records.
    game::decodeSaveText(bytes, &saved);
    return 0;
  }
  const game::SaveNames names(world.offers, nullptr);
  game::SaveDataBase db;
  game::applySave(saved, names, world.first, db, nullptr);
  check(db.saveItems.size() == world.offers.size() && db.specificWeapons.size() == world.offers.size());
  check(db.itemContainers.size() == 3);
  for (size_t i = 0; i < db.saveItems.size(); ++i) {
    const auto skins = static_cast<int32_t>(world.offers[i].skins.size());
    check(db.saveItems[i].equipid >= 0 && db.saveItems[i].equipid < skins);
    check(db.specificWeapons[i] != nullptr);
    for (int32_t owned : db.specificWeapons[i]->weapons) check(owned >= 0 && owned < skins);
  }
  game::applyEquippedSkins(db, world.offers);

  // Written and read again, the state is the same.
  game::SavedText again;
  check(game::decodeSaveFile(game::encodeSaveFile(game::encodeSaveText(db, names)), &again));
  game::SaveDataBase reread;
  game::applySave(again, names, world.first, reread, nullptr);
  check(game::encodeSaveText(reread, names) == game::encodeSaveText(db, names));
  return 0;
}
