/*
 * Keeps the authored tables and turns them, with the gun table, into the records that lookups hand
 * out. A compile-time check guards the ids; the constructor then makes one record per row, in
 * table order, in a list for each kind. The lists are filled only there and own the records, so
 * the plain pointers and references given out last as long as the Catalog does. Gun sounds are
 * added by a later call to attachSounds.
 */
#include "content/catalog/catalog.h"

#include <iterator>

#include "content/catalog/gun_table.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/core/log.h"

namespace content {

namespace {

struct CharacterSpec {
  int32_t id;
  const char* name;
  const char* skin;
  int bonusHealth;
};

// Every character plays the same; later characters are tougher and cost more in the store. The first is the
// starting one.
constexpr CharacterSpec kCharacters[] = {
    {8, "Ranger", "char_ranger", 0},
    {9, "Commando", "char_commando", 25},
    {10, "Medic", "char_medic", 50},
    {11, "Ghost", "char_ghost", 75},
};

// One row shape for two tables: kAbilities leaves coins and health at 0, kPickups leaves all the
// numbers but those two at 0. abilityRecord can then serve both.
struct AbilitySpec {
  int32_t id;
  const char* name;
  const char* skin;
  game::AbilityType type;
  float activeTime, recharge, speed;
  int shieldedDamage, coins, health;
};

// Recon runs fast for a short while; Breacher shrugs off part of every hit behind a shield. Pickups give
// coins or health when walked over.
constexpr AbilitySpec kAbilities[] = {
    {12, kRecon, "icon_recon", game::AbilityType::equipable, 5, 12, 15, 0, 0, 0},
    {13, kBreacher, "icon_breacher", game::AbilityType::equipable, 6, 15, 0, 6, 0, 0},
};
constexpr AbilitySpec kPickups[] = {
    {14, "Coin", "coin", game::AbilityType::collectable, 0, 0, 0, 0, 5, 0},
    {15, "Coin Stack", "coin", game::AbilityType::collectable, 0, 0, 0, 0, 25, 0},
    {16, "Medkit", "health_pack", game::AbilityType::collectable, 0, 0, 0, 0, 0, 30},
};

struct PropSpec {
  int32_t id;
  const char* name;
  const char* skin;
};
constexpr PropSpec kProps[] = {{17, "Crate", "crate"}};

// prefab doubles as the key blackMarketItem searches by, and the first match wins, so no two rows
// should share one.
struct MarketSpec {
  int32_t id;
  game::BmType type;
  const char* prefab;
  const char* ghost;
  const char* icon;
  int maxAmount;
};
constexpr MarketSpec kMarket[] = {
    {18, game::BmType::Equipable, "Grenade", "", "icon_grenade", 5},
    {19, game::BmType::Spawnable, "PlayerTurret", "PlayerTurretGhost", "icon_turret", 2},
    {20, game::BmType::Spawnable, "DamageLaser", "DamageLaserGhost", "icon_laser", 2},
    {21, game::BmType::Spawnable, "LandMine", "LandMineGhost", "icon_mine", 5},
    {22, game::BmType::Spawnable, "FirePit", "FirePitGhost", "icon_firepit", 2},
    {23, game::BmType::Spawnable, "HealLaser", "HealLaserGhost", "laser_emitter_heal", 2},
};

// A save file names records by id, so ids are never 0 and never shared, items and black-market records
// alike: a clash stops the build.
consteval bool idsUniqueAndSet() {
  // Sized for all the tables, while n counts what was copied in. A new table needs both its size
  // here and its loop below: without the loop its ids go unchecked, and without the size the write
  // past the end stops the build.
  int32_t ids[std::size(kGuns) + std::size(kCharacters) + std::size(kAbilities) + std::size(kPickups) +
              std::size(kProps) + std::size(kMarket)]{};
  size_t n = 0;
  for (const auto& r : kGuns) ids[n++] = r.id;
  for (const auto& r : kCharacters) ids[n++] = r.id;
  for (const auto& r : kAbilities) ids[n++] = r.id;
  for (const auto& r : kPickups) ids[n++] = r.id;
  for (const auto& r : kProps) ids[n++] = r.id;
  for (const auto& r : kMarket) ids[n++] = r.id;
  // Compares each pair once, 23 ids in all with the present tables.
  for (size_t i = 0; i < n; ++i) {
    if (ids[i] == 0) return false;
    for (size_t j = i + 1; j < n; ++j)
      if (ids[i] == ids[j]) return false;
  }
  return true;
}
static_assert(idsUniqueAndSet(), "every catalog record needs an id of its own, never 0");
// The starting kit is the first two guns and the first character.
static_assert(std::size(kGuns) >= 2 && std::size(kCharacters) >= 1);

game::AbilityItem abilityRecord(const AbilitySpec& row) {
  game::AbilityItem a;
  a.instanceID = row.id;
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
}

}  // namespace

template <class T>
void Catalog::add(std::vector<std::unique_ptr<T>>& list, T record) {
  // Each record gets its own heap block, so its address holds while the vector grows.
  list.push_back(std::make_unique<T>(std::move(record)));
}

Catalog::Catalog() {
  // shot is left for attachSounds, while magazine, recoil and extra are not copied into the record
  // at all.
  for (const GunRow& row : kGuns) {
    game::Weapon w;
    w.instanceID = row.id;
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
  }
  // Characters are AbilityItem records marked equipable, just as the class abilities are, so the
  // type does not tell the two apart; the list they are kept in does.
  for (const CharacterSpec& row : kCharacters) {
    game::AbilityItem c;
    c.instanceID = row.id;
    c.NameofItem = row.name;
    c.Skin = row.skin;
    c.abilityType = game::AbilityType::equipable;
    c.bonusHealth = row.bonusHealth;
    add(characters_, std::move(c));
  }
  for (const AbilitySpec& row : kAbilities) add(abilities_, abilityRecord(row));
  for (const AbilitySpec& row : kPickups) add(pickups_, abilityRecord(row));
  for (const PropSpec& row : kProps) {
    game::Props prop;
    prop.instanceID = row.id;
    prop.NameofItem = row.name;
    prop.Skin = row.skin;
    add(props_, std::move(prop));
  }
  for (const MarketSpec& row : kMarket) {
    game::BlackMarketItem item;
    item.instanceID = row.id;
    item.bmType = row.type;
    item.ItemPrefab = row.prefab;
    item.ItemSpawnPrefab = row.ghost;
    item.ItemSprite = row.icon;
    item.MaxAmount = row.maxAmount;
    add(market_, std::move(item));
  }
}

void Catalog::attachSounds(engine::AudioClipLibrary& clips) {
  // Rows and records are in the same order: one record per gun row.
  for (size_t i = 0; i < weapons_.size(); ++i) {
    weapons_[i]->weaponsound = clips.get(kGuns[i].shot);
    weapons_[i]->reloadsound = clips.get("reload");
  }
}

// Searches guns, then characters, abilities and pickups, then props; as ids are unique the order
// cannot change the answer. Market records are not looked at: 18 gives null here and is found by
// findBlackMarketItem. An unknown id is not logged, so the caller must check.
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
  // A new vector on each call, in table order; changing it does not touch the Catalog's lists, but
  // the records it points to are the Catalog's own.
  std::vector<T*> out;
  for (const auto& p : list) out.push_back(p.get());
  return out;
}

// A name the content asks for that no record has is a fault of the build: it is reported when the scene
// that asks loads, and the caller goes without the record rather than get another one.
template <class T>
T* named(const std::vector<std::unique_ptr<T>>& list, const std::string& name, const char* kind) {
  // The match is exact: weapon("M4") finds nothing, since the record is called "M4 Carbine". kind
  // only fills in the message.
  for (const auto& p : list)
    if (p->NameofItem == name) return p.get();
  engine::logError(std::string("catalog: no ") + kind + " named \"" + name + "\"");
  return nullptr;
}
}  // namespace

std::vector<game::Weapon*> Catalog::weapons() const { return pointers(weapons_); }
std::vector<game::AbilityItem*> Catalog::characters() const { return pointers(characters_); }
std::vector<game::AbilityItem*> Catalog::abilities() const { return pointers(abilities_); }
std::vector<game::AbilityItem*> Catalog::pickups() const { return pointers(pickups_); }
std::vector<game::BlackMarketItem*> Catalog::blackMarketItems() const { return pointers(market_); }

game::Weapon* Catalog::weapon(const std::string& name) const { return named(weapons_, name, "gun"); }
game::AbilityItem* Catalog::character(const std::string& name) const {
  return named(characters_, name, "character");
}
game::AbilityItem* Catalog::ability(const std::string& name) const {
  return named(abilities_, name, "ability");
}
game::AbilityItem* Catalog::pickup(const std::string& name) const { return named(pickups_, name, "pickup"); }

// Goes by ItemPrefab, as the constructor gives these records no name: "LandMine" finds id 21.
game::BlackMarketItem* Catalog::blackMarketItem(const std::string& prefab) const {
  for (const auto& m : market_)
    if (m->ItemPrefab == prefab) return m.get();
  engine::logError("catalog: no black-market item placing \"" + prefab + "\"");
  return nullptr;
}

// The starting kit rests on row order: moving a gun row changes it without any error, while
// firstWeapons in the store goes by ids 1, 2 and 8, so keep the two in step. The size assert above
// keeps the indexing in bounds.
game::Weapon& Catalog::starterPrimary() const { return *weapons_[0]; }
game::Weapon& Catalog::starterSecondary() const { return *weapons_[1]; }
game::AbilityItem& Catalog::starterCharacter() const { return *characters_[0]; }

}  // namespace content
