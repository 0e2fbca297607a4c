#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "content/scenes/scene_list.h"
#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/body.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/items/ui_inventory.h"
#include "game/player/player_movement.h"
#include "tests/content/world/session_fixture.h"
#include "tests/game/stage_fixture.h"

namespace {

// What makes the soldier the soldier: his entity, body, collider, the parts he carries and the authored
// numbers of his controller. The stage's own wiring (class record, crosshair, interface) is left out.
void describe(const engine::Entity& e, std::ostringstream& out, int depth = 0) {
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << e.name() << " tag=" << e.tag()
      << " layer=" << e.layer();
  if (const auto* body = e.get<engine::Body>())
    out << " body=" << static_cast<int>(body->type()) << "/" << body->fixedRotation() << "/"
        << body->linearDamping();
  if (const auto* circle = e.get<engine::CircleCollider>()) out << " radius=" << circle->radius();
  if (e.get<engine::LineRenderer>()) out << " line";
  if (e.get<engine::AudioSource>()) out << " audio";
  if (e.get<game::UiInventory>()) out << " inventory";
  if (const auto* sprite = e.get<engine::SpriteRenderer>()) out << " sprite order=" << sprite->order;
  if (const auto* anim = e.get<engine::Animator>()) out << " animator states=" << anim->states.size();
  if (const auto* p = e.get<game::PlayerMovement>())
    out << " mover speed=" << p->Speed << " steps=" << p->Footsteps << "/" << p->footsteprate
        << " turn=" << p->rotspeed << " bullet=" << p->Bullet_prefab << " death=" << p->DiePrefab
        << " parts=" << (p->WeaponHolder ? 1 : 0) << (p->Shield ? 1 : 0) << (p->SpawnPos ? 1 : 0)
        << (p->HealthCanvas ? 1 : 0) << (p->body ? 1 : 0);
  out << "\n";
  // The guns the inventory draws join the weapon holder after the knife: they are the stage's, not his.
  size_t shown = e.name() == "WeaponHolder" ? 1 : e.transform().children().size();
  for (size_t i = 0; i < shown && i < e.transform().children().size(); ++i)
    if (const engine::Entity* c = e.transform().children()[i].get()) describe(*c, out, depth + 1);
}

std::string soldierOf(const engine::Entity& player) {
  std::ostringstream out;
  describe(player, out);
  return out.str();
}

}  // namespace

// The test stage of the game's tests and both stages of the game build one soldier: a test cannot pass
// on a soldier the player never meets (another collider, no weapon holder, other numbers).
TEST(PlayerTemplate, BothStagesAndTheTestStageSpawnTheSameSoldier) {
  game::testing::StageFixture fixture;
  const std::string tested = soldierOf(*fixture.player.get());
  EXPECT_NE(tested.find("radius=0.42"), std::string::npos) << tested;
  EXPECT_NE(tested.find("WeaponHolder"), std::string::npos) << tested;
  for (int scene : {content::kDefusalScene, content::kZombieScene}) {
    content::GameSession session(testing_support::sessionOptions());
    ASSERT_EQ(session.start(scene), scene);
    const auto* player = session.scene().findFirst<game::PlayerMovement>(true);
    ASSERT_NE(player, nullptr) << scene;
    EXPECT_EQ(soldierOf(player->entity()), tested) << "scene " << scene;
  }
}
