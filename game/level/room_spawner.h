#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace game {

class RoomTemplates;

/// A spawn point at an open exit of a room (tagged "SpawnPoint", with a trigger collider on a body that
/// meets other spawn points). A tenth of a second after it starts it grows one room with the opening
/// named by openingDirection, while the stage's room budget lasts; it goes waitTime seconds after its start.
class RoomSpawner : public engine::Behaviour {
 public:
  /// The opening the room grown here needs: 1 bottom, 2 top, 3 left, 4 right.
  int32_t openingDirection = 0;
  /// While set, nothing is spawned here. Room templates author it false.
  bool spawned = true;
  float waitTime = 4;

  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;

  /// Grows at most one room here.
  void Spawn();
  /// Its tenth of a second has not come yet: the map may still grow here.
  bool waitingToSpawn() const { return !tried_; }

 private:
  /// This exit has something in front of it: a room grown here, or a plug.
  bool served() const { return spawned || closed_; }
  /// Plugs the exit (once) with the stage's closed room.
  void closeExit(RoomTemplates& rooms);

  engine::Ref<RoomTemplates> templates;
  /// Index of the template the last spawn chose.
  int32_t rand = 0;

  bool closed_ = false;
  bool tried_ = false;
};

}  // namespace game
