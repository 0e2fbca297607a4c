#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace game {

struct BlackMarketItem;

/// One line of a black-market book: units of one item. A line is shared, not copied, between the stock and
/// the item slot that shows it, so a unit placed from the slot is gone from the stock too.
class BlackMarketContainer {
 public:
  BlackMarketContainer() = default;
  /// A line holding `amount` units, all of them counted as put in.
  BlackMarketContainer(BlackMarketItem* item, int32_t amount)
      : Item(item), amount(amount), maxamount_(amount) {}

  /// None marks an empty line. Owned by the catalog.
  BlackMarketItem* Item = nullptr;
  /// Units in the line now; placing one lowers it.
  int32_t amount = 0;

  /// Units put into the line by its creation and later additions; using units does not lower it.
  int32_t maxamount() const { return maxamount_; }
  void setMaxamount(int32_t value) { maxamount_ = value; }
  /// More units: `amount` grows by n and the line counts what it holds now as put in.
  void AddAmount(int32_t n);

 private:
  int32_t maxamount_ = 0;
};

using BlackMarketLine = std::shared_ptr<BlackMarketContainer>;

/// A book of lines: the order being put together, a helicopter's or a box's cargo, or the stock of delivered
/// items. At most five lines, and at most one per item.
class BlackMarketInventory {
 public:
  static constexpr std::size_t kMostLines = 5;

  std::vector<BlackMarketLine> Items;

  /// Adds units by the book's rules: nothing once five lines are held (even for an item that has a line);
  /// an item's line that has taken exactly its MaxAmount in total is full and takes nothing, any other
  /// line takes the whole amount; a new line holds at most MaxAmount. A refused addition is dropped.
  void AddItem(BlackMarketItem* item, int32_t amount);
  /// Removes the first line of the item, if there is one.
  void RemoveItem(const BlackMarketItem* item);
  /// Removes this very line, if the book holds it.
  void RemoveLine(const BlackMarketContainer* line);
  /// A delivery the player has paid for, which must not be lost: the item's line takes all of it whatever
  /// it took before, and a new line takes all of it while there is room for one. Returns the units taken
  /// (0 when five other items fill the book).
  int32_t Receive(BlackMarketItem* item, int32_t amount);

  /// The item's line, or null.
  BlackMarketContainer* lineOf(const BlackMarketItem* item) const;
  /// Units of the item in the book.
  int32_t unitsOf(const BlackMarketItem* item) const;
  bool empty() const { return Items.empty(); }
  void clear() { Items.clear(); }
};

}  // namespace game
