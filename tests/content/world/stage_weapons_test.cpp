/*
 * Checks the soldier's guns in a live stage: which he carries, how the switch button draws them,
 * what parts each gun template brings and how firing empties the magazine. WeaponStage starts the
 * stage and finds the player and his inventory; a test then clicks a button or writes the scene's
 * input and steps frames. The expected guns come from the session's catalogue. Player, inventory
 * and the gun's RecoilPattern each hold part of the state, and the tests check that they agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/catalog/catalog.h"
#include "content/scenes/scene_list.h"
#include "engine/core/entity.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/combat/gun_rig.h"
#include "game/enemies/particle_damage.h"
#include "game/items/ui_inventory.h"
#include "game/player/player_movement.h"
#include "game/player/recoil_pattern.h"
#include "tests/content/world/session_fixture.h"

using namespace engine;

namespace {
// The session owns the scene that the two raw pointers lead into, so they hold only while the
// session and its player live.
struct WeaponStage {
  content::GameSession session{testing_support::sessionOptions()};
  game::PlayerMovement* player = nullptr;
  game::UiInventory* inventory = nullptr;

  explicit WeaponStage(int sceneIndex) {
    session.start(sceneIndex);
    testing_support::chooseClass(session);
    tick();
    EntityRef p = session.scene().findWithTag("Player");
    player = p->get<game::PlayerMovement>();
    inventory = p->get<game::UiInventory>();
  }
  void tick() { session.scene().tick(1 / 60.0f); }
  // Presses the button directly, without a pointer event, then steps one frame so the result can
  // be read at once. The name must belong to an entity with a Button.
  void click(const char* name) {
    session.scene().findByName(name)->get<Button>()->click();
    tick();
  }
  // The tests depend on the order of the children: the knife at 0, the primary at 1, the secondary
  // at 2. The list is read anew on each call.
  std::vector<EntityRef> held() { return player->WeaponHolder.get()->transform().children(); }
};
}  // namespace

TEST(StageWeapons, TheSoldierCarriesTheSavedGunsAndTheSwitchButtonDrawsThem) {
  for (int sceneIndex : {content::kDefusalScene, content::kZombieScene}) {
    WeaponStage s(sceneIndex);
    const content::Catalog& catalog = s.session.catalog();
    ASSERT_EQ(s.held().size(), 3u) << "the knife and two guns";
    EXPECT_EQ(s.held()[1]->name(), catalog.starterPrimary().Prefab);
    EXPECT_EQ(s.held()[2]->name(), catalog.starterSecondary().Prefab);
    EXPECT_FALSE(s.player->Bullet_point) << "a stage starts with the knife out";

    const game::Weapon* expected[] = {&catalog.starterPrimary(), &catalog.starterSecondary()};
    // The state is the gun's place in the holder, while expected has no entry for the knife, hence
    // the minus one: state 1 pairs held()[1] with expected[0], the primary.
    for (int state = 1; state <= 2; ++state) {
      s.click("Switch Button");
      EXPECT_EQ(s.inventory->CurrentWeapon, expected[state - 1]);
      EXPECT_TRUE(s.held()[static_cast<size_t>(state)]->activeSelf());
      EXPECT_EQ(s.held()[static_cast<size_t>(state)]->get<SpriteRenderer>()->sprite,
                expected[state - 1]->Skin);
      ASSERT_TRUE(s.player->Bullet_point);
      game::RecoilPattern* pattern = s.player->RecoilPattern.get();
      ASSERT_NE(pattern, nullptr);
      EXPECT_GT(pattern->OriginalClipSize, 0);
      // Nothing has been fired yet, so the counter must show a full clip.
      EXPECT_EQ(s.inventory->ammoText.get()->text, std::to_string(pattern->OriginalClipSize));
    }
    // The third press goes past the last gun and back to the knife, which leaves Bullet_point
    // empty.
    s.click("Switch Button");
    EXPECT_FALSE(s.player->Bullet_point);
  }
}

TEST(StageWeapons, EveryGunsVisualHasItsMuzzleFlashMuzzleAndForTheBeamAndFlamerTheirPart) {
  content::GameSession session{testing_support::sessionOptions()};
  session.start(content::kDefusalScene);  // its physics layers name what the flame hits
  Scene& scene = session.scene();
  for (game::Weapon* weapon : session.catalog().weapons()) {
    EntityRef gun = scene.spawn(weapon->Prefab);
    ASSERT_TRUE(gun) << weapon->Prefab;
    // The game finds the parts through the rig the template attaches, never by the children's order.
    const game::GunRig* rig = gun->get<game::GunRig>();
    ASSERT_NE(rig, nullptr) << weapon->Prefab;
    ASSERT_TRUE(rig->flash && rig->muzzle) << weapon->Prefab;
    EXPECT_FALSE(rig->flash->activeSelf()) << weapon->Prefab << ": the flash starts hidden";
    EXPECT_NE(rig->flash->get<SpriteRenderer>(), nullptr) << weapon->Prefab;
    EXPECT_EQ(rig->flash->transform().parent(), gun) << weapon->Prefab;
    EXPECT_EQ(rig->muzzle->name(), "Bulletpoint") << weapon->Prefab;
    auto* pattern = rig->muzzle->get<game::RecoilPattern>();
    ASSERT_NE(pattern, nullptr) << weapon->Prefab;
    EXPECT_FALSE(pattern->Patterns.empty()) << weapon->Prefab;
    EXPECT_GT(pattern->OriginalClipSize, 0) << weapon->Prefab;
    bool beam = weapon->weaponType == game::WeaponType::Line;
    bool flame = weapon->weaponType == game::WeaponType::Particle;
    // Compared both ways: a beam gun without its beam fails, and so does any other gun that has
    // one.
    EXPECT_EQ(static_cast<bool>(rig->beam.get()), beam) << weapon->Prefab;
    EXPECT_EQ(static_cast<bool>(rig->stream.get()), flame) << weapon->Prefab;
    if (flame) {
      EXPECT_NE(rig->stream.get()->entity().get<game::ParticleDamage>(), nullptr)
          << weapon->Prefab << " burns";
    }
    scene.destroy(gun);
  }
}

TEST(StageWeapons, AFullPullOfTheAimStickFiresTheDrawnGunWithItsKickAndAmmoCount) {
  WeaponStage s(content::kDefusalScene);
  s.click("Switch Button");
  game::RecoilPattern* magazine = s.player->RecoilPattern.get();
  ASSERT_NE(magazine, nullptr);
  const int full = magazine->currentammo;
  // This is the scene's own input, so what is written here stays held over both ticks until it is
  // cleared below.
  InputState& input = s.session.scene().input();
  input.aimAxis = {0, 1};
  input.aimAxisActive = true;
  s.tick();
  s.tick();
  EXPECT_LT(magazine->currentammo, full);
  EXPECT_TRUE(s.player->shooting);
  EXPECT_EQ(s.player->PlayerAni.get()->currentState(), "Recoil");
  EXPECT_EQ(s.inventory->ammoText.get()->text, std::to_string(magazine->currentammo));
  // Letting go of the stick must stop the shooting within a single frame.
  input.aimAxisActive = false;
  input.aimAxis = {};
  s.tick();
  EXPECT_FALSE(s.player->shooting);
}
