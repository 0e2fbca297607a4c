/*
 * Builds the title screen in two steps: a still picture made of sprites in world space, then a
 * canvas of menu parts over it. Nothing here adds game behaviour to the figures, so the scene
 * stays as it is placed. Control leaves through the button callbacks, which look up a system on
 * the scene when tapped: the mode buttons ask the scene loader for a stage by index, and Quit asks
 * the platform to close. Parts given to inPortrait carry a second placement for upright screens.
 */
#include "content/scenes/title_scene.h"

#include "content/scenes/scene_list.h"
#include "content/ui/ui_kit.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/platform_requests.h"
#include "engine/runtime/scene_loader.h"
#include "engine/runtime/scene_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "game/names.h"

namespace content {

namespace {

using engine::Vec2;

// The id serves twice, as the entity's name and as the sprite to draw, so repeated tiles share one
// name and can't be told apart by it. Higher orders draw over lower ones: here the floor is at -20
// and the muzzle flash at 7.
void sprite(engine::Scene& scene, const char* id, Vec2 at, float rotation, Vec2 size, int order,
            engine::Color tint = engine::Color::white()) {
  engine::Entity& e = scene.create(id, at, rotation);
  auto& r = e.add<engine::SpriteRenderer>();
  r.sprite = id;
  r.size = size;
  r.order = order;
  r.color = tint;
}

// A still of the fight behind the menu: a soldier holding a corner against the horde.
void buildBackdrop(engine::Scene& scene) {
  engine::Entity& camera = scene.create("Main Camera", {0, 0});
  camera.setTag(game::names::kMainCameraTag);
  auto& cam = camera.add<engine::Camera>();
  cam.orthographicSize = 6;
  cam.backgroundColor = palette::kInk;
  // Steps by the tile size and shifts by half a tile, so centres run from -13 to 13 and -7 to 7.
  // The 14 by 8 tiles meet edge to edge and cover -14 to 14 by -8 to 8; a new tile size needs the
  // step and the shift changed with it.
  for (int x = -14; x < 14; x += 2)
    for (int y = -8; y < 8; y += 2) sprite(scene, "floor_dirt", {x + 1.0f, y + 1.0f}, 0, {2, 2}, -20);
  // Half units are exact in a float, so the inclusive end at 12.5 is reached and the row has 26
  // bricks.
  for (float x = -12.5f; x <= 12.5f; x += 1) sprite(scene, "wall_brick", {x, 5.5f}, 0, {1, 1}, -5);
  sprite(scene, "sandbags", {-3.2f, -1.4f}, 20, {2.2f, 1.1f}, 1);
  sprite(scene, "crate", {-5.5f, 1.8f}, 8, {1.1f, 1.1f}, 1);
  sprite(scene, "barrel_oil", {4.8f, -3.6f}, 0, {0.9f, 0.9f}, 1);
  sprite(scene, "blood_splat_2", {2.4f, 0.6f}, 40, {1.4f, 1.4f}, -2);
  sprite(scene, "blood_splat_1", {5.9f, 2.2f}, 110, {1.2f, 1.2f}, -2);
  sprite(scene, "char_ranger", {-4.2f, -2.6f}, -62, {1.25f, 1.25f}, 5);
  // The rifle, and the flash at the end, repeat the soldier's position, rotation and size exactly
  // and differ in order alone: 5, 6, 7. Move or turn all three together or the gun leaves the
  // hands.
  sprite(scene, "gun_rifle", {-4.2f, -2.6f}, -62, {1.25f, 1.25f}, 6);
  const struct {
    const char* id;
    Vec2 at;
    float rot;
  } horde[] = {{"zombie_1", {3.2f, 1.2f}, 110},   {"zombie_2", {5.4f, -0.6f}, 98},
               {"zombie_3", {6.8f, 2.8f}, 120},   {"zombie_4", {8.1f, 0.4f}, 95},
               {"zombie_big", {7.6f, -2.9f}, 80}, {"zombie_2", {9.8f, 3.6f}, 130},
               {"zombie_1", {10.5f, -1.7f}, 90}};
  // The ids are plain char pointers, so the test for the big zombie goes through string_view to
  // compare the text rather than the addresses.
  for (const auto& z : horde)
    sprite(scene, z.id, z.at, z.rot,
           z.id == std::string_view("zombie_big") ? Vec2{1.8f, 1.8f} : Vec2{1.2f, 1.2f}, 4);
  sprite(scene, "muzzle_flash", {-4.2f, -2.6f}, -62, {1.25f, 1.25f}, 7);
}

void buildMenu(engine::Scene& scene) {
  engine::Entity& canvas = makeCanvas(scene, "Title Canvas");
  canvas.get<engine::UiCanvas>()->menu = true;
  addImage(uiNode(canvas, "Shade", Place::fill()), "", palette::kInk.withAlpha(0.55f));
  engine::Entity& logo = uiNode(canvas, "Logo", Place::at({0.5f, 1}, {0, -230}, {1120, 280}));
  addImage(logo, "logo_hardpoint");
  inPortrait(logo, Place::at({0.5f, 1}, {0, -260}, {1000, 250}));
  label(canvas, "Tagline", Place::at({0.5f, 1}, {0, -410}, {1400, 60}),
        "Hold the line. Clear the rooms. Get paid.", 40, palette::kMuted);

  engine::Entity* root = &canvas;
  // Makes a tap handler for one scene index. The index is copied because the parameter is gone by
  // the time of the tap; the scene is held by reference and has to outlive the button.
  auto load = [&scene](int index) {
    return [&scene, index] { scene.system<engine::SceneLoader>().loadAsync(index); };
  };
  // Side by side on a landscape screen; one above the other on a portrait one, where side by side they
  // would run off both edges.
  engine::Entity& modes = uiNode(*root, "Modes", Place::at({0.5f, 0.5f}, {0, -120}, {1240, 300}));
  // The children are anchored to the edges of this box, so its size sets their spacing. In
  // landscape the buttons sit 300 in from each side of 1240, which puts them 640 apart for a width
  // of 560 and leaves a gap of 80.
  inPortrait(modes, Place::at({0.5f, 0.5f}, {0, -160}, {600, 720}));
  engine::Entity& zombie = button(modes, "Zombie Mode", Place::at({0, 0.5f}, {300, 0}, {560, 170}),
                                  "ZOMBIE MODE", load(kZombieScene), palette::kDanger)
                               .entity();
  inPortrait(zombie, Place::at({0.5f, 1}, {0, -85}, {560, 170}));
  engine::Entity& defusal = button(modes, "Defusal Mode", Place::at({1, 0.5f}, {-300, 0}, {560, 170}),
                                   "DEFUSAL MODE", load(kDefusalScene), palette::kGo)
                                .entity();
  // Anchored to the bottom while the other button hangs from the top: in a box 720 high they stand
  // at 215 and 635. Those 420 units hold a button 170 high and the zombie hint, at 510; this
  // mode's own hint goes below, at 90.
  inPortrait(defusal, Place::at({0.5f, 0}, {0, 215}, {560, 170}));
  inPortrait(label(modes, "Zombie Hint", Place::at({0, 0.5f}, {300, -130}, {560, 50}),
                   "Endless waves. How long can you last?", 30, palette::kMuted)
                 .entity(),
             Place::at({0.5f, 1}, {0, -210}, {600, 50}));
  inPortrait(label(modes, "Defusal Hint", Place::at({1, 0.5f}, {-300, -130}, {560, 50}),
                   "Sweep the rooms. Every stage grows.", 30, palette::kMuted)
                 .entity(),
             Place::at({0.5f, 0}, {0, 90}, {600, 50}));
  button(
      *root, "Quit", Place::at({1, 0}, {-150, 90}, {220, 90}), "QUIT",
      [&scene] { scene.system<engine::PlatformRequests>().requestQuit(); }, palette::kPanelEdge);
  label(*root, "Version", Place::at({0, 0}, {200, 50}, {360, 40}), "v0.1  -  early access", 26,
        palette::kMuted);
}

}  // namespace

// The builders are handed over as steps, not called here. Neither uses anything the other creates;
// each needs just the scene.
void planTitleScene(engine::SceneBuildPlan& plan) {
  plan.step(buildBackdrop);
  plan.step(buildMenu);
}

}  // namespace content
