#include "content/scenes/stage_scene.h"

#include <array>
#include <memory>

#include "content/catalog/catalog.h"
#include "content/menu/loading_screen.h"
#include "content/menu/settings_panel.h"
#include "content/scenes/explosive_templates.h"
#include "content/scenes/market_screen.h"
#include "content/scenes/room_templates.h"
#include "content/scenes/scene_list.h"
#include "content/scenes/stage_layout.h"
#include "content/scenes/zombie_stage.h"
#include "content/ui/ui_kit.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/body.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/scene_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_canvas.h"
#include "game/input/control_readiness.h"
#include "game/input/ui_button.h"
#include "game/items/ui_inventory.h"
#include "game/items/weapon_hud.h"
#include "game/level/room_templates.h"
#include "game/menu/music_handler.h"
#include "game/menu/touch_layout.h"
#include "game/names.h"
#include "game/player/player_movement.h"
#include "game/services/game_services.h"
#include "game/stage/camera_follow.h"
#include "game/stage/game_manage.h"
#include "game/stage/threat_arrows.h"
#include "game/stage/time_manager.h"
#include "game/store/save_database.h"

namespace content {

namespace {

using engine::Vec2;

struct ModeLook {
  ArenaStyle arena;
  float cameraSize;
};

ModeLook lookOf(game::GameMode mode) {
  if (mode == game::GameMode::ZombieMode) return {{"floor_dirt", "wall_brick", {24, 16}}, 5.5f};
  return {{"floor_concrete", "wall_concrete", {24, 12}}, 5.5f};
}

}  // namespace

namespace {

// The zombie yard hides its phone in the far south-west corner, out of sight at the start; helicopters land
// south of the yard, away from the side the dead come from. A defusal stage keeps all of it in the starting
// room, the one room that is always there.
MarketSite marketSiteOf(game::GameMode mode) {
  if (mode == game::GameMode::ZombieMode)
    return {{-16, -12}, {{-12, -12}, {-8, -13}, {10, -12}, {14, -9}, {18, 2}, {-18, 4}}, {0, -10}, {12, 4}};
  // No zombie drops coins here: enough lies about the starting room for a turret and some mines.
  return {{-5.5f, -5.5f},
          {{-4, -6}, {-3, -5}, {5, -6}, {5.5f, -4.5f}},
          {3, -4},
          {4, 2},
          {{-5.5f, 5.5f}, {5.5f, 5.5f}, {-6, 0}, {6, 0}}};
}

}  // namespace
const std::array<const char*, 3> kStagePlaylist{{"music_zombie", "music_defusal", "music_breach"}};

const std::array<engine::Vec2, 5> kDummyRange{{{-4, 2.2f}, {-2, 2.7f}, {0, 2.9f}, {2, 2.7f}, {4, 2.2f}}};

namespace {

// What one build step hands the next.
struct StageBuild {
  engine::EntityRef player;
  engine::EntityRef camera;
  StageHud hud;
  ZombieHud zombieHud;
};

engine::ClipPtr clip(engine::Scene& scene, const char* id) {
  return scene.system<engine::AudioClipLibrary>().get(id);
}

engine::AnimationClip shake(float length, float amplitude, bool loop) {
  engine::AnimationClip c;
  c.length = length;
  c.loop = loop;
  const Vec2 jolts[] = {{0, 0}, {1, -0.6f}, {-0.8f, 0.9f}, {0.6f, 0.7f}, {-0.4f, -0.8f}, {0, 0}};
  for (int i = 0; i < 6; ++i) c.position.keys.push_back({length * i / 5.0f, jolts[i] * amplitude});
  return c;
}

// The camera's shake is its animator: a jolt when the soldier is hit, a steady rattle while an automatic
// weapon fires, a kick on every shotgun blast.
void addCameraShake(engine::Entity& camera) {
  auto& anim = camera.add<engine::Animator>();
  anim.states = {{game::names::kIdle, {}, 1},
                 {game::names::kHitShake, shake(0.25f, 0.18f, false), 1},
                 {"Auto Fire", shake(0.12f, 0.05f, true), 1},
                 {"Single Fire", shake(0.18f, 0.12f, false), 1},
                 {kBlastShake, shake(0.5f, 0.45f, false), 1}};
  anim.parameters = {{game::names::kFireFlag, engine::AnimatorParameter::Type::Bool},
                     {game::names::kAutoFlag, engine::AnimatorParameter::Type::Bool},
                     {game::names::kSingleFlag, engine::AnimatorParameter::Type::Bool}};
  using C = engine::AnimatorCondition;
  anim.transitions = {{game::names::kIdle,
                       "Auto Fire",
                       {C::isTrue(game::names::kFireFlag), C::isTrue(game::names::kAutoFlag)}},
                      {game::names::kIdle,
                       "Single Fire",
                       {C::isTrue(game::names::kFireFlag), C::isTrue(game::names::kSingleFlag)}},
                      {"Auto Fire", game::names::kIdle, {C::isFalse(game::names::kFireFlag)}},
                      {"Auto Fire", game::names::kIdle, {C::isFalse(game::names::kAutoFlag)}},
                      {"Single Fire", game::names::kIdle, {}, 1.0f},
                      {game::names::kHitShake, game::names::kIdle, {}, 1.0f},
                      {kBlastShake, game::names::kIdle, {}, 1.0f}};
  anim.defaultState = game::names::kIdle;
}

void buildWorld(engine::Scene& scene, StageBuild& built, game::GameMode mode, const Catalog& catalog) {
  ModeLook look = lookOf(mode);
  if (mode == game::GameMode::ZombieMode) {
    buildZombieArena(scene);
  } else {
    // The map grows from the starting room once the stage runs.
    configureStageLayers(scene.system<engine::PhysicsWorld>());
    configureRoomGrowthLayer(scene.system<engine::PhysicsWorld>());
    scene.spawn(kStartRoom, {0, 0});
  }

  // A firing range of training dummies in front of where the soldier starts, to try the guns on. The zombie
  // yard has none: the dead would stand pushing into them.
  if (mode == game::GameMode::DefusalMode)
    for (Vec2 at : kDummyRange) scene.spawn(game::names::kDummyTemplate, at);

  // The soldier, and what the stage around him gives him: his class record and the crosshair.
  const Vec2 start{0, -2};
  engine::EntityRef soldier = scene.spawn(game::names::kPlayerTemplate, start);
  engine::Entity& crosshair = scene.create("Crosshair");
  auto& cross = crosshair.add<engine::SpriteRenderer>();
  cross.sprite = "crosshair";
  cross.size = {0.7f, 0.7f};
  cross.order = 40;
  cross.color = engine::Color::white().withAlpha(0.85f);
  if (auto* pm = soldier ? soldier->get<game::PlayerMovement>() : nullptr) {
    // The character the store has him wear, with its uniform and health; the starting one before any.
    const auto* saved = scene.system<game::GameServices>().saveData;
    game::Item* worn = saved ? saved->characterItem() : nullptr;
    pm->character = worn ? worn : &catalog.starterCharacter();
    pm->Crosshair = crosshair.ref();
  }
  built.player = soldier;

  // The camera rig follows the soldier and stays inside the arena.
  engine::Entity& camera = scene.create("Main Camera", start);
  camera.setTag(game::names::kMainCameraTag);
  auto& cam = camera.add<engine::Camera>();
  cam.orthographicSize = look.cameraSize;
  cam.backgroundColor = palette::kInk;
  addCameraShake(camera);
  auto& follow = camera.add<game::CameraFollow>();
  follow.followspeed = 5;
  follow.ExtraMoveAheadPos = {2.5f, 1.5f};
  // A grown map has no fixed edge to keep the view inside.
  follow.bound = mode == game::GameMode::ZombieMode;
  // The rectangle keeps the view inside the walls on a 16:9 screen (wider screens see a little beyond).
  float halfViewX = look.cameraSize * 16.0f / 9.0f, halfViewY = look.cameraSize;
  follow.SizeX = std::max(0.0f, 2 * (look.arena.halfSize.x + 1 - halfViewX));
  follow.SizeY = std::max(0.0f, 2 * (look.arena.halfSize.y + 1 - halfViewY));
  follow.center = {0, 0};
  built.camera = camera.ref();
}

void buildInterface(engine::Scene& scene, StageBuild& built, game::GameMode mode, const Catalog& catalog) {
  built.hud = buildStageHud(scene);
  const game::AbilityItem* recon = catalog.ability(kRecon);
  const game::AbilityItem* breacher = catalog.ability(kBreacher);
  // Without both class records (reported by the catalog) the stage plays on without the class panel.
  if (mode == game::GameMode::ZombieMode && recon && breacher)
    built.zombieHud = buildZombieHud(scene, built.hud.playCanvas, *recon, *breacher);
  // The player's touch settings go on once every control of the panel is in place.
  if (engine::Entity* touch = built.hud.touchControls.get()) {
    auto& layout = touch->add<game::TouchLayout>();
    layout.sticks = {built.hud.moveStick, built.hud.aimStick};
  }
  for (engine::EntityRef button : {built.hud.dashButton, built.hud.switchButton, built.hud.grenadeButton,
                                   built.hud.abilityButton, built.hud.pauseButton})
    if (engine::Entity* e = button.get()) e->add<game::UiButton>();
}

void buildControllers(engine::Scene& scene, StageBuild& built, game::GameMode mode, int sceneIndex,
                      const Catalog& catalog) {
  StageHud& hud = built.hud;
  if (mode == game::GameMode::DefusalMode) {
    engine::Entity& rooms = scene.create("Rooms");
    rooms.setTag(game::names::kRoomsTag);
    fillRoomCatalogue(rooms.add<game::RoomTemplates>());
  }

  buildBlackMarket(scene, hud.playCanvas, built.player, catalog, marketSiteOf(mode));

  engine::Entity& controller = scene.create("GameManage");
  controller.add<engine::AudioSource>();
  auto& gm = controller.add<game::GameManage>();
  gm.gameMode = mode;
  gm.Enemys = hud.enemiesText;
  gm.Stage = hud.stageText;
  gm.PauseMenu = hud.pauseMenu;
  // Only a defusal stage is cleared by its soldiers; the zombie stage's waves never end.
  if (mode == game::GameMode::DefusalMode)
    gm.StageClearCanvas = hud.stageClear;
  else if (engine::Entity* clear = hud.stageClear.get())
    clear->setActive(false);
  if (engine::Entity* end = hud.endScreen.get()) end->setActive(false);
  gm.LoadingCanvas = buildLoadingScreen(scene, gm);
  gm.ButtonSound = clip(scene, "button_click");
  gm.MusicPlayer = &scene.system<engine::AudioMixer>();
  gm.SfxPlayer = gm.MusicPlayer;
  if (mode == game::GameMode::ZombieMode) {
    if (engine::Text* t = hud.stageText.get()) t->text = "Zombie Mode";
    buildWaveSpawner(scene, built.zombieHud);
    // The zombie stage opens with the class choice.
    gm.Abiltycanvas = built.zombieHud.classCanvas;
    gm.ReaconClass = built.zombieHud.reconButton;
    gm.BreacherClass = built.zombieHud.breacherButton;
  }
  engine::Ref<game::GameManage> manage(gm);

  // The stage's music, which plays on into the next stage and ends at the main menu.
  engine::Entity& music = scene.create("Music");
  music.setTag(game::names::kAudioTag);
  auto& musicSource = music.add<engine::AudioSource>();
  musicSource.group = std::string(engine::MixerGroups::kMusic);
  auto& playlist = music.add<game::MusicHandler>();
  playlist.Dontdestroyonload = true;
  for (const char* track : kStagePlaylist)
    if (engine::ClipPtr c = clip(scene, track)) playlist.Musics.push_back(std::move(c));

  engine::Entity& time = scene.create("TimeManager");
  time.add<game::TimeManager>().slowmotionefeect = hud.slowMotionEffect;

  // The player's own references into the interface (a stage without its soldier, whose template is
  // missing, has been reported by the spawn and plays on without him).
  engine::Entity* soldier = built.player.get();
  game::PlayerMovement* mover = soldier ? soldier->get<game::PlayerMovement>() : nullptr;
  game::UiInventory* carried = soldier ? soldier->get<game::UiInventory>() : nullptr;
  if (auto* pm = mover) {
    pm->playerInputs.Joystick = hud.moveStick;
    pm->playerInputs.ShootJoystick = hud.aimStick;
    pm->dash_fill = hud.dashFill;
    pm->HealthBar = hud.healthBar;
    pm->CoinsAmount = hud.coinsText;
    pm->grenadetext = hud.grenadeText;
    pm->playCanvas = hud.playCanvas;
    pm->CoinsAmount1 = hud.endScreenCoinsText;  // counts along while alive, so it shows the stage's coins
    pm->endScreen = hud.endScreen;
    pm->DamageEffect = hud.damageFlash;
    pm->recon = catalog.ability(kRecon);
    pm->Breacher = catalog.ability(kBreacher);
    pm->Grenade = catalog.blackMarketItem(kGrenade);
    engine::Ref<game::PlayerMovement> player(*pm);
    if (engine::Entity* dash = hud.dashButton.get())
      dash->get<engine::Button>()->onClick.addListener([player] {
        if (auto* p = player.get()) p->Dash();
      });
    if (engine::Entity* grenade = hud.grenadeButton.get())
      grenade->get<engine::Button>()->onClick.addListener([player] {
        if (auto* p = player.get()) p->GrenadeThrow();
      });
  }
  if (auto* inv = carried) {
    inv->abilityfill = hud.abilityFill;
    inv->ammoText = hud.ammoText;
    engine::Ref<game::UiInventory> inventory(*inv);
    if (engine::Entity* change = hud.switchButton.get())
      change->get<engine::Button>()->onClick.addListener([inventory] {
        if (auto* i = inventory.get()) i->ChangeWeapon();
      });
    if (engine::Entity* ability = hud.abilityButton.get())
      ability->get<engine::Button>()->onClick.addListener([inventory] {
        if (auto* i = inventory.get()) i->ShowAbility();
      });
  }

  auto onClick = [](engine::EntityRef e) -> engine::UiEvent* {
    auto* b = e ? e->get<engine::Button>() : nullptr;
    return b ? &b->onClick : nullptr;
  };
  if (auto* pause = onClick(hud.pauseButton))
    pause->addListener([manage] {
      if (auto* g = manage.get()) g->OpenPauseMenu();
    });
  auto bind = [&](engine::Ref<engine::Button> button, std::function<void(game::GameManage&)> action) {
    if (auto* b = button.get())
      b->onClick.addListener([manage, action] {
        if (auto* g = manage.get()) action(*g);
      });
  };
  bind(hud.resumeButton, [](game::GameManage& g) { g.ClosePauseMenu(); });
  // The same settings as the main menu's, over the pause menu.
  gm.SettingsMenu = buildSettingsPanel(scene, 55,
                                       {.setMusicVolume =
                                            [manage](float v) {
                                              if (auto* g = manage.get()) g->SetMusicVolume(v);
                                            },
                                        .setSfxVolume =
                                            [manage](float v) {
                                              if (auto* g = manage.get()) g->SetSfxVolume(v);
                                            },
                                        .close =
                                            [manage] {
                                              if (auto* g = manage.get()) g->PlayButtonsound();
                                            }});
  bind(hud.pauseSettingsButton, [](game::GameManage& g) { g.OpenSettings(); });
  bind(hud.rewardButton, [](game::GameManage& g) { g.GetReward(); });
  bind(hud.stageClearRewardButton, [](game::GameManage& g) { g.GetReward(); });
  bind(hud.restartButton, [sceneIndex](game::GameManage& g) { g.LoadLevel(sceneIndex); });
  bind(hud.pauseMenuButton, [](game::GameManage& g) { g.BacKtoMainMenu(); });
  bind(hud.nextStageButton, [sceneIndex](game::GameManage& g) { g.LoadLevel(sceneIndex); });
  bind(hud.stageClearMenuButton, [](game::GameManage& g) { g.BacKtoMainMenu(); });
  bind(hud.retryButton, [sceneIndex](game::GameManage& g) { g.LoadLevel(sceneIndex); });
  bind(hud.endScreenMenuButton, [](game::GameManage& g) { g.BacKtoMainMenu(); });

  auto& readiness = controller.add<game::ControlReadiness>();
  readiness.grenadeButton = hud.grenadeButton;
  readiness.abilityButton = hud.abilityButton;
  if (mover) readiness.player = *mover;
  if (carried) readiness.inventory = *carried;

  auto& weaponHud = controller.add<game::WeaponHud>();
  weaponHud.player = readiness.player;
  weaponHud.inventory = readiness.inventory;
  weaponHud.weaponName = hud.weaponName;
  weaponHud.weaponIcon = hud.weaponIcon;
  weaponHud.clipText = hud.clipText;
  weaponHud.magazineRow = hud.magazineRow;
  weaponHud.magazineBar = hud.magazineBar;
  weaponHud.reloadText = hud.reloadText;
  controller.add<game::ThreatArrows>();
}

}  // namespace

void planStageScene(engine::SceneBuildPlan& plan, game::GameMode mode, int sceneIndex,
                    const Catalog& catalog) {
  auto built = std::make_shared<StageBuild>();
  const Catalog* items = &catalog;
  plan.step([built, mode, items](engine::Scene& scene) { buildWorld(scene, *built, mode, *items); });
  plan.step([built, mode, items](engine::Scene& scene) { buildInterface(scene, *built, mode, *items); });
  plan.step([built, mode, sceneIndex, items](engine::Scene& scene) {
    buildControllers(scene, *built, mode, sceneIndex, *items);
  });
}

void registerStageTemplates(engine::TemplateRegistry& templates) {
  templates.add(game::names::kFootstepTemplate, [](engine::Entity& e) {
    auto& r = e.add<engine::SpriteRenderer>();
    r.sprite = "footprint";
    r.size = {0.45f, 0.45f};
    r.order = -12;
    r.color = engine::Color::white().withAlpha(0.55f);
  });
}

}  // namespace content
