/*
 * Lists the room with the stage's tagged holder and marks its cell taken, which stops spawn points
 * from growing another room there.
 */
#include "game/level/add_room.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "game/level/room_templates.h"
#include "game/names.h"

namespace game {

void AddRoom::onStart() {
  engine::Entity* holder = scene().findWithTag(names::kRoomsTag).get();
  if (!holder) return;
  templates = holder->get<RoomTemplates>();
  if (RoomTemplates* rooms = templates.get()) {
    rooms->rooms.push_back(self());
    // RoomSpawner takes this cell too; takeCell drops the repeat.
    rooms->takeCell(transform().position());
  }
}

}  // namespace game
