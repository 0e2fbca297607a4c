#pragma once

// A small stage built from the real behaviours: a camera tagged "MainCamera" with its shake animator, the
// game's player template (the same soldier both stages spawn) with a crosshair, a play canvas with the two
// sticks, the dash fill, the health bar and counters, and the stage controller with its texts and screens.
// Authored fields can be changed between construction and start().

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/scenes/player_template.h"
#include "content/scenes/stage_layout.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/persist/preferences.h"
#include "engine/physics/body.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/scene_loader.h"
#include "engine/runtime/scene_registry.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/enemies/enemy.h"
#include "game/items/item_records.h"
#include "game/items/ui_inventory.h"
#include "game/names.h"
#include "game/player/player_movement.h"
#include "game/services/game_services.h"
#include "game/stage/game_manage.h"
#include "game/stage/stage_statics.h"

namespace game::testing {

inline constexpr float kStep = 0.02f;
// The reference screen: one canvas unit is one pixel, and screen y = 1080 - canvas y.
inline constexpr engine::Vec2 kScreen{1920, 1080};
inline constexpr engine::Vec2 kMoveHome{300, 300};
inline constexpr engine::Vec2 kAimHome{1600, 300};
inline constexpr float kStickRadius = 100;
inline constexpr int64_t kMoveFinger = 1;
inline constexpr int64_t kAimFinger = 2;

inline engine::Vec2 onScreen(engine::Vec2 canvasPoint) { return {canvasPoint.x, kScreen.y - canvasPoint.y}; }

/// Frames for the player's turn (smoothing time 0.1 s) to settle.
inline constexpr int kSettle = 50;

/// To a thousandth, for comparing positions that physics carries in floats.
inline engine::Vec2 rounded(engine::Vec2 v) {
  return {std::round(v.x * 1000) / 1000, std::round(v.y * 1000) / 1000};
}

/// Rotation folded into (-180, 180].
inline float folded(float degrees) {
  float r = std::remainder(degrees, 360.0f);
  return r <= -180.0f ? r + 360.0f : r;
}

class StageFixture {
 public:
  engine::Scene scene;
  engine::Preferences preferences;  // in memory
  engine::TemplateRegistry templates;
  engine::SceneRegistry scenes;
  AbilityItem character;
  int footprintsMade = 0;

  engine::EntityRef camera, player, playerSprite, healthCanvas, crosshair, playCanvas, moveStickEntity,
      aimStickEntity, manager, pauseMenu, stageClearCanvas, loadingCanvas;
  engine::Ref<PlayerMovement> movement;
  engine::Ref<GameManage> stage;
  engine::Ref<engine::Joystick> moveStick, aimStick;
  engine::Ref<engine::UiImage> dashFill, healthBar;
  engine::Ref<engine::Text> enemysText, stageText, stage1Text, coinsText;
  engine::Ref<engine::Animator> shake, playerAnimator;

  StageFixture() {
    scene.input().screenSize = kScreen;
    scene.system<GameServices>().preferences = &preferences;
    scene.setTemplates(&templates);
    templates.add("Footstep", [this](engine::Entity& e) {
      ++footprintsMade;
      e.add<engine::SpriteRenderer>().sprite = "footprint";
    });
    scenes.add(0, "menu", [](engine::SceneBuildPlan& plan) {
      plan.step([](engine::Scene& s) { s.create("menu marker"); });
    });
    scenes.add(2, "next stage", [](engine::SceneBuildPlan& plan) {
      plan.step([](engine::Scene& s) { s.create("next stage marker"); });
    });
    scene.system<engine::SceneLoader>().setRegistry(&scenes);

    character.Skin = "soldier_green";
    character.bonusHealth = 20;

    engine::Entity& cam = scene.create("camera");
    cam.setTag("MainCamera");
    cam.add<engine::Camera>();
    shake = cam.add<engine::Animator>();
    camera = cam.ref();

    buildPlayer();
    buildPlayCanvas();
    buildStageController();
  }

  /// Commits everything built so far, as a loaded scene joins.
  void start() {
    for (engine::EntityRef ref : {camera, player, crosshair, playCanvas, manager})
      if (engine::Entity* e = ref.get(); e && e->isBuilding()) scene.commit(*e);
    for (engine::EntityRef ref : extras_)
      if (engine::Entity* e = ref.get(); e && e->isBuilding()) scene.commit(*e);
  }

  void frames(int n, float dt = kStep) {
    for (int i = 0; i < n; ++i) scene.tick(dt);
  }

  /// An entity made before start() and committed with the rest.
  engine::Entity& extra(std::string name, engine::Vec2 at = {}) {
    engine::Entity& e = scene.create(std::move(name), at);
    extras_.push_back(e.ref());
    return e;
  }
  engine::Entity& enemy(engine::Vec2 at = {}) {
    engine::Entity& e = extra("soldier", at);
    e.setTag("Enemy");
    e.add<Enemy>();
    return e;
  }
  /// A hit that takes all the soldier has left: his death counts for the stage.
  void killEnemy(engine::EntityRef soldier) {
    if (Enemy* e = soldier ? soldier->get<Enemy>() : nullptr) e->TakeDamage(e->Health);
  }

  // ---- Fingers on the play canvas, in canvas units.
  void touch(int64_t finger, engine::Vec2 at) { pointer(finger, engine::PointerEvent::Phase::Down, at); }
  void slide(int64_t finger, engine::Vec2 to) { pointer(finger, engine::PointerEvent::Phase::Move, to); }
  void lift(int64_t finger, engine::Vec2 at) { pointer(finger, engine::PointerEvent::Phase::Up, at); }
  /// Puts a thumb on a stick and pushes it by `push` stick radii.
  void holdStick(int64_t finger, engine::Vec2 home, engine::Vec2 push) {
    touch(finger, home);
    slide(finger, home + push * kStickRadius);
  }

  PlayerMovement& mover() { return *movement.get(); }
  GameManage& controller() { return *stage.get(); }
  StageStatics& statics() { return scene.system<StageStatics>(); }
  engine::Transform& playerTransform() { return player.get()->transform(); }
  engine::Vec2 playerPosition() { return player.get()->transform().position(); }
  float playerRotation() { return player.get()->transform().rotation(); }
  int32_t stored(const char* key) const { return preferences.getInt(key); }
  bool shown(const engine::EntityRef& e) const { return e.get() && e.get()->activeInHierarchy(); }
  int entitiesNamed(const std::string& name) {
    int n = 0;
    scene.forEachEntity(false, [&](engine::Entity& e) {
      n += e.name() == name;
      return true;
    });
    return n;
  }

 private:
  void pointer(int64_t finger, engine::PointerEvent::Phase phase, engine::Vec2 at) {
    scene.input().pointerEvents.push_back({finger, phase, onScreen(at)});
  }

  // The game's own soldier, built by the player template as a stage spawns him; he joins on start().
  // The stage's physics layers are named first, as a stage does, and the sounds he names are silent.
  void buildPlayer() {
    content::configureStageLayers(scene.system<engine::PhysicsWorld>());
    auto& sounds = scene.system<engine::AudioClipLibrary>();
    for (const char* id : {"coin_pickup", "bm_coin_pickup", "heal", "knife_hit", "player_hurt"})
      sounds.add(engine::AudioClip::make(id, std::vector<float>(441, 0.0f)));
    content::registerPlayerTemplate(templates);
    engine::Entity& p = scene.create(names::kPlayerTemplate);
    (*templates.find(names::kPlayerTemplate))(p);
    player = p.ref();
    movement = *p.get<PlayerMovement>();

    PlayerMovement& controller = mover();
    playerSprite = controller.body;
    playerAnimator = controller.PlayerAni;
    healthCanvas = controller.HealthCanvas;
    engine::Entity& mark = scene.create("crosshair");
    crosshair = mark.ref();
    controller.character = &character;
    controller.Crosshair = crosshair;
  }

  engine::Entity& uiBox(engine::Entity& parent, std::string name, engine::Vec2 centre, engine::Vec2 size) {
    engine::Entity& e = scene.create(std::move(name), {}, 0, parent.ref());
    auto& rect = e.add<engine::UiRect>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return e;
  }

  void buildPlayCanvas() {
    engine::Entity& canvas = scene.create("play canvas");
    canvas.add<engine::UiCanvas>();
    playCanvas = canvas.ref();

    auto stick = [&](std::string name, engine::Vec2 home, engine::StickAxis axis) -> engine::Joystick& {
      engine::Joystick& j = uiBox(canvas, std::move(name), home, {400, 400}).add<engine::Joystick>();
      j.radius = kStickRadius;
      j.axisSource = axis;
      return j;
    };
    moveStick = stick("move stick", kMoveHome, engine::StickAxis::Move);
    aimStick = stick("aim stick", kAimHome, engine::StickAxis::Aim);
    moveStickEntity = moveStick.get()->self();
    aimStickEntity = aimStick.get()->self();
    dashFill = uiBox(canvas, "dash fill", {1400, 600}, {100, 100}).add<engine::UiImage>();
    healthBar = uiBox(canvas, "health bar", {960, 1000}, {400, 40}).add<engine::UiImage>();
    coinsText = uiBox(canvas, "coins", {200, 1000}, {300, 60}).add<engine::Text>();

    PlayerMovement& p = mover();
    p.playerInputs.Joystick = moveStick;
    p.playerInputs.ShootJoystick = aimStick;
    p.dash_fill = dashFill;
    p.HealthBar = healthBar;
    p.CoinsAmount = coinsText;
    p.playCanvas = playCanvas;
  }

  void buildStageController() {
    engine::Entity& m = scene.create("stage controller");
    m.add<engine::AudioSource>();
    auto& g = m.add<GameManage>();
    stage = g;
    manager = m.ref();
    auto text = [&](const char* name, const char* authored) -> engine::Ref<engine::Text> {
      engine::Entity& e = scene.create(name, {}, 0, m.ref());
      engine::Text& t = e.add<engine::Text>();
      t.text = authored;
      return t;
    };
    enemysText = text("kills", "kills");
    stageText = text("stage label", "stage");
    stage1Text = text("stage label 2", "stage");
    pauseMenu = scene.create("pause menu", {}, 0, m.ref()).ref();
    stageClearCanvas = scene.create("stage clear", {}, 0, m.ref()).ref();
    loadingCanvas = scene.create("loading", {}, 0, m.ref()).ref();

    g.Enemys = enemysText;
    g.Stage = stageText;
    g.Stage1 = stage1Text;
    g.PauseMenu = pauseMenu;
    g.StageClearCanvas = stageClearCanvas;
    g.LoadingCanvas = loadingCanvas;
    g.ButtonSound = engine::AudioClip::make("click", std::vector<float>(4410, 0.1f));
  }

  std::vector<engine::EntityRef> extras_;
};

}  // namespace game::testing
