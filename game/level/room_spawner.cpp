#include "game/level/room_spawner.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/level/room_templates.h"
#include "game/names.h"

namespace game {

void RoomSpawner::onStart() {
  scene().destroy(self(), waitTime);
  if (engine::Entity* holder = scene().findWithTag(names::kRoomsTag).get())
    templates = holder->get<RoomTemplates>();
  invokeAfter(0.1f, &RoomSpawner::Spawn);
}

void RoomSpawner::Spawn() {
  tried_ = true;
  if (spawned) return;
  RoomTemplates* rooms = templates.get();
  if (!rooms) return;
  if (rooms->isCellTaken(transform().position())) {
    // A room got here first (its destroyer zone has not caught this exit yet): the exit leads into it.
    spawned = true;
    return;
  }
  if (rooms->NoofRooms < 1) {
    // The map is as big as it gets; an exit left open here would lead off it.
    closeExit(*rooms);
    return;
  }
  const std::vector<std::string>* choices = rooms->roomsWithOpening(openingDirection);
  if (!choices) {
    spawned = true;
    return;
  }
  if (choices->empty()) {
    // No room fits this exit: wall it off rather than leave a hole.
    spawned = true;
    closeExit(*rooms);
    return;
  }
  rand = scene().random().range(0, static_cast<int>(choices->size()));
  // Copies keep the template's own rotation, which the builders author as upright.
  scene().spawn((*choices)[static_cast<size_t>(rand)], transform().position(), 0);
  rooms->takeCell(transform().position());
  --rooms->NoofRooms;
  spawned = true;
}

void RoomSpawner::onTriggerEnter(engine::Collider& other) {
  engine::Entity& met = other.entity();
  if (!met.compareTag(names::kSpawnPointTag)) return;
  RoomSpawner* peer = met.get<RoomSpawner>();
  // Two exits pointing into the same empty cell: neither grows a room there (each side could pick one that
  // fits only itself), so one of them walls the cell off for both. The first to hear of the meeting does it.
  bool bothOpen = !served() && peer && !peer->served();
  spawned = true;
  if (!bothOpen) return;
  peer->spawned = true;
  if (RoomTemplates* rooms = templates.get()) closeExit(*rooms);
}

void RoomSpawner::closeExit(RoomTemplates& rooms) {
  if (closed_ || rooms.closedRoom.empty()) return;
  closed_ = true;
  // Two exits that meet in a room's cell before its destroyer zone removes them must not wall it up.
  if (rooms.isCellTaken(transform().position())) return;
  scene().spawn(rooms.closedRoom, transform().position(), 0);
  rooms.takeCell(transform().position());
}

}  // namespace game
