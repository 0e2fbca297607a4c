#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/items/item_catalog.h"

namespace engine {
class AudioClipLibrary;
}

namespace content {

/// The two class abilities, by name.
inline constexpr const char* kRecon = "Recon";
inline constexpr const char* kBreacher = "Breacher";

/// Every authored item of the game: the guns a player can own, the characters, the two class abilities, the
/// pickups, the props and the black market's equipment. Each record's id is written in its table row and
/// never changes from build to build (a save file names records by it); the build stops on a clash.
class Catalog : public game::ItemCatalog {
 public:
  Catalog();
  /// Resolves the records' sound names against the clip library (a missing clip leaves the sound empty).
  void attachSounds(engine::AudioClipLibrary& clips);

  game::Item* findItem(int32_t instanceID) const override;
  game::BlackMarketItem* findBlackMarketItem(int32_t instanceID) const override;
  std::vector<game::Weapon*> weapons() const override;
  std::vector<game::AbilityItem*> characters() const override;

  /// Lookups by name: a name no record has is reported as an error and gives null.
  game::Weapon* weapon(const std::string& name) const;
  game::AbilityItem* character(const std::string& name) const;
  game::AbilityItem* ability(const std::string& name) const;
  game::AbilityItem* pickup(const std::string& name) const;
  game::BlackMarketItem* blackMarketItem(const std::string& template_) const;
  std::vector<game::AbilityItem*> abilities() const;
  std::vector<game::AbilityItem*> pickups() const;
  std::vector<game::BlackMarketItem*> blackMarketItems() const;

  /// The starting kit of a first run: primary, secondary, character.
  game::Weapon& starterPrimary() const;
  game::Weapon& starterSecondary() const;
  game::AbilityItem& starterCharacter() const;

 private:
  template <class T>
  void add(std::vector<std::unique_ptr<T>>& list, T record);

  std::vector<std::unique_ptr<game::Weapon>> weapons_;
  std::vector<std::unique_ptr<game::AbilityItem>> characters_;
  std::vector<std::unique_ptr<game::AbilityItem>> abilities_;
  std::vector<std::unique_ptr<game::AbilityItem>> pickups_;
  std::vector<std::unique_ptr<game::Props>> props_;
  std::vector<std::unique_ptr<game::BlackMarketItem>> market_;
};

}  // namespace content
