#include "content/catalog/catalog.h"

#include <cassert>

#include "engine/audio/audio_clip_library.h"
#include "engine/core/log.h"

namespace content {

namespace {

struct WeaponSpec {
  const char* name;
  game::WeaponType type;
  int damage;
  float firerate;
  float reload;
  float beamTick;
  float range;
  const char* skin;
  const char* prefab;
  const char* shot;
};

// Tuned so that a standard soldier (100 health) falls to about five rifle hits, a pistol asks for aim rather
// than spray, the shotgun's five-pellet fan one-shots at arm's length, and the beam and flamer trade reach
// for steady damage. Damage here is the first skin's; the store raises it with each upgrade.
constexpr WeaponSpec kWeapons[] = {
    {"M4 Carbine", game::WeaponType::Auto, 22, 0.12f, 1.6f, 0.1f, 30, "gun_rifle", "Gun_M4", "shot_rifle"},
    {"P226 Sidearm", game::WeaponType::Auto, 30, 0.32f, 1.1f, 0.1f, 25, "gun_pistol", "Gun_P226",
     "shot_pistol"},
    {"Vector SMG", game::WeaponType::Auto, 13, 0.07f, 1.4f, 0.1f, 20, "gun_smg", "Gun_Vector", "shot_smg"},
    {"AK-74", game::WeaponType::Auto, 28, 0.15f, 2.0f, 0.1f, 30, "gun_rifle", "Gun_AK", "shot_rifle"},
    {"Breaker Shotgun", game::WeaponType::Single, 18, 0.85f, 2.4f, 0.1f, 12, "gun_shotgun", "Gun_Breaker",
     "shot_shotgun"},
    {"Arc Beam", game::WeaponType::Line, 9, 0.05f, 2.6f, 0.1f, 9, "gun_beam", "Gun_ArcBeam", "beam_loop"},
    {"Dragon Flamer", game::WeaponType::Particle, 4, 0.05f, 3.0f, 0.1f, 6, "gun_flamer", "Gun_Dragon",
     "flame_loop"},
};

struct CharacterSpec {
  const char* name;
  const char* skin;
  int bonusHealth;
};

// Every character plays the same; later characters are tougher and cost more in the store.
constexpr CharacterSpec kCharacters[] = {
    {"Ranger", "char_ranger", 0},
    {"Commando", "char_commando", 25},
    {"Medic", "char_medic", 50},
    {"Ghost", "char_ghost", 75},
};

}  // namespace

template <class T>
T& Catalog::add(std::vector<std::unique_ptr<T>>& list, T record) {
  record.instanceID = nextId_++;
  list.push_back(std::make_unique<T>(std::move(record)));
  return *list.back();
}

Catalog::Catalog() {
  for (const WeaponSpec& row : kWeapons) {
    game::Weapon w;
    w.NameofItem = row.name;
    w.Skin = row.skin;
    w.Prefab = row.prefab;
    w.weaponType = row.type;
    w.givedamage = row.damage;
    w.firerate = row.firerate;
    w.realoadTime = row.reload;
    w.LazerdamageRate = row.beamTick;
    w.WeaponRange = row.range;
    add(weapons_, std::move(w));
    weaponSounds_.push_back({row.shot, "reload"});
  }
  for (const CharacterSpec& row : kCharacters) {
    game::AbilityItem c;
    c.NameofItem = row.name;
    c.Skin = row.skin;
    c.abilityType = game::AbilityType::equipable;
    c.bonusHealth = row.bonusHealth;
    add(characters_, std::move(c));
  }
  struct AbilitySpec {
    const char* name;
    const char* skin;
    game::AbilityType type;
    float activeTime, recharge, speed;
    int shieldedDamage, coins, health;
  };
  // Recon runs fast for a short while; Breacher shrugs off part of every hit behind a shield. Pickups give
  // coins or health when walked over.
  const AbilitySpec abilities[] = {
      {"Recon", "icon_recon", game::AbilityType::equipable, 5, 12, 15, 0, 0, 0},
      {"Breacher", "icon_breacher", game::AbilityType::equipable, 6, 15, 0, 6, 0, 0},
  };
  const AbilitySpec pickups[] = {
      {"Coin", "coin", game::AbilityType::collectable, 0, 0, 0, 0, 5, 0},
      {"Coin Stack", "coin", game::AbilityType::collectable, 0, 0, 0, 0, 25, 0},
      {"Medkit", "health_pack", game::AbilityType::collectable, 0, 0, 0, 0, 0, 30},
  };
  auto ability = [](const AbilitySpec& row) {
    game::AbilityItem a;
    a.NameofItem = row.name;
    a.Skin = row.skin;
    a.abilityType = row.type;
    a.abilitytime = row.activeTime;
    a.abiltycooldown = row.recharge;
    a.bonusspeed = row.speed;
    a.discountdamage = row.shieldedDamage;
    a.givecoins = row.coins;
    a.bonusHealth = row.health;
    return a;
  };
  for (const AbilitySpec& row : abilities) add(abilities_, ability(row));
  for (const AbilitySpec& row : pickups) add(pickups_, ability(row));
  {
    game::Props crate;
    crate.NameofItem = "Crate";
    crate.Skin = "crate";
    add(props_, std::move(crate));
  }
  struct MarketSpec {
    game::BmType type;
    const char* prefab;
    const char* ghost;
    const char* icon;
    int maxAmount;
  };
  const MarketSpec market[] = {
      {game::BmType::Equipable, "Grenade", "", "icon_grenade", 5},
      {game::BmType::Spawnable, "SentryGun", "SentryGunGhost", "icon_turret", 2},
      {game::BmType::Spawnable, "LaserGun", "LaserGunGhost", "icon_laser", 2},
      {game::BmType::Spawnable, "LandMine", "LandMineGhost", "icon_mine", 5},
      {game::BmType::Spawnable, "FirePit", "FirePitGhost", "icon_firepit", 2},
  };
  for (const MarketSpec& row : market) {
    game::BlackMarketItem item;
    item.bmType = row.type;
    item.ItemPrefab = row.prefab;
    item.ItemSpawnPrefab = row.ghost;
    item.ItemSprite = row.icon;
    item.MaxAmount = row.maxAmount;
    add(market_, std::move(item));
  }
}

void Catalog::attachSounds(engine::AudioClipLibrary& clips) {
  for (size_t i = 0; i < weapons_.size(); ++i) {
    weapons_[i]->weaponsound = clips.get(weaponSounds_[i].shot);
    weapons_[i]->reloadsound = clips.get(weaponSounds_[i].reload);
  }
}

game::Item* Catalog::findItem(int32_t id) const {
  for (const auto& w : weapons_)
    if (w->instanceID == id) return w.get();
  for (const auto* list : {&characters_, &abilities_, &pickups_})
    for (const auto& a : *list)
      if (a->instanceID == id) return a.get();
  for (const auto& p : props_)
    if (p->instanceID == id) return p.get();
  return nullptr;
}

game::BlackMarketItem* Catalog::findBlackMarketItem(int32_t id) const {
  for (const auto& m : market_)
    if (m->instanceID == id) return m.get();
  return nullptr;
}

namespace {
template <class T>
std::vector<T*> pointers(const std::vector<std::unique_ptr<T>>& list) {
  std::vector<T*> out;
  for (const auto& p : list) out.push_back(p.get());
  return out;
}

template <class T>
T& named(const std::vector<std::unique_ptr<T>>& list, const std::string& name) {
  for (const auto& p : list)
    if (p->NameofItem == name) return *p;
  engine::logError("no catalog item named \"" + name + "\"");
  assert(!list.empty());
  return *list.front();
}
}  // namespace

std::vector<game::Weapon*> Catalog::weapons() const { return pointers(weapons_); }
std::vector<game::AbilityItem*> Catalog::characters() const { return pointers(characters_); }
std::vector<game::AbilityItem*> Catalog::abilities() const { return pointers(abilities_); }
std::vector<game::AbilityItem*> Catalog::pickups() const { return pointers(pickups_); }
std::vector<game::BlackMarketItem*> Catalog::blackMarketItems() const { return pointers(market_); }

game::Weapon& Catalog::weapon(const std::string& name) const { return named(weapons_, name); }
game::AbilityItem& Catalog::character(const std::string& name) const { return named(characters_, name); }
game::AbilityItem& Catalog::ability(const std::string& name) const { return named(abilities_, name); }
game::AbilityItem& Catalog::pickup(const std::string& name) const { return named(pickups_, name); }

game::BlackMarketItem& Catalog::blackMarketItem(const std::string& prefab) const {
  for (const auto& m : market_)
    if (m->ItemPrefab == prefab) return *m;
  engine::logError("no black-market item placing \"" + prefab + "\"");
  return *market_.front();
}

game::Weapon& Catalog::starterPrimary() const { return *weapons_[0]; }
game::Weapon& Catalog::starterSecondary() const { return *weapons_[1]; }
game::AbilityItem& Catalog::starterCharacter() const { return *characters_[0]; }

}  // namespace content
