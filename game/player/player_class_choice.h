#pragma once

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace game {

class PlayerMovement;
class UiInventory;
struct Item;

/// The soldier's class kit on a stage that offers it: the class panel (one second of play, then the game
/// holds until a class is chosen), the choice that equips the class's ability, and the grenades with their
/// counter. Its run-time state is its own.
class PlayerClassChoice {
 public:
  explicit PlayerClassChoice(PlayerMovement& soldier) : soldier_(soldier) {}

  /// Once the soldier is set up: the inventory that equips the chosen ability.
  void create();
  /// Opens the class choice when the stage offers one.
  void start();
  /// The class panel holds the game until a class is chosen, even once the pause menu has been closed over
  /// it.
  void holdWhileOpen();
  /// Acts only once the stage has paused itself for the choice, and only once.
  void choose(Item* ability);
  void grenadeThrow();
  /// The grenade counter, shown only on a stage with a class choice.
  void refreshGrenadeText();

 private:
  /// One second of play behind the class-choice panel, then the pause that waits for the choice.
  engine::Routine openClass();

  PlayerMovement& soldier_;
  engine::Ref<UiInventory> inventory;
  engine::EntityRef AbiltyChanger;
  // Set by the pause that opens the choice, cleared by the choice: a class button acts only in between.
  bool classChoiceOpen_ = false;
};

}  // namespace game
