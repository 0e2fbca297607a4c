#include "content/scenes/stage_layout.h"

#include <cmath>
#include <utility>

#include "content/ui/ui_kit.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/aspect_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/menu/touch_layout.h"

namespace content {

using engine::Vec2;

void configureStageLayers(engine::PhysicsWorld& physics) {
  const char* names[] = {"Default", "Player", "Enemy", "Wall", "Bullet", "Pickup", "Target"};
  for (int i = 0; i < 7; ++i) physics.setLayerName(i, names[i]);
  physics.setLayersCollide(layers::kBullet, layers::kBullet, false);
  physics.setLayersCollide(layers::kBullet, layers::kPickup, false);
  physics.setLayersCollide(layers::kPickup, layers::kPickup, false);
  // The world outlives a stage: each stage states its own choice.
  physics.setContinuousCollision(true);
}

namespace {

engine::Entity& tile(engine::Scene& scene, const char* sprite, Vec2 at, Vec2 size, int order) {
  engine::Entity& e = scene.create(sprite, at);
  auto& r = e.add<engine::SpriteRenderer>();
  r.sprite = sprite;
  r.size = size;
  r.order = order;
  return e;
}

// One collider per side, and a row of one-unit blocks to draw it: a wall sprite stretched along a whole side
// would smear its bricks.
void wallRun(engine::Scene& scene, const char* sprite, Vec2 from, Vec2 to) {
  Vec2 centre = (from + to) * 0.5f;
  Vec2 span = to - from;
  engine::Entity& wall = scene.create("Boundary Wall", centre);
  wall.setLayer(layers::kWall);
  wall.add<engine::BoxCollider>().setSize({std::abs(span.x) + 1, std::abs(span.y) + 1});
  int blocks = static_cast<int>(std::round(std::max(std::abs(span.x), std::abs(span.y)))) + 1;
  Vec2 step = blocks > 1 ? span / static_cast<float>(blocks - 1) : Vec2{};
  for (int i = 0; i < blocks; ++i) {
    engine::Entity& block = scene.create("Wall Block", from + step * static_cast<float>(i), 0, wall.ref());
    auto& r = block.add<engine::SpriteRenderer>();
    r.sprite = sprite;
    r.order = 5;
  }
}

}  // namespace

void buildArena(engine::Scene& scene, const ArenaStyle& style) {
  configureStageLayers(scene.system<engine::PhysicsWorld>());
  int w = static_cast<int>(style.halfSize.x), h = static_cast<int>(style.halfSize.y);
  for (int x = -w; x < w; x += 2)
    for (int y = -h; y < h; y += 2) tile(scene, style.floor, {x + 1.0f, y + 1.0f}, {2, 2}, -20);
  float ex = style.halfSize.x + 0.5f, ey = style.halfSize.y + 0.5f;
  wallRun(scene, style.wall, {-ex, ey}, {ex, ey});
  wallRun(scene, style.wall, {-ex, -ey}, {ex, -ey});
  wallRun(scene, style.wall, {-ex, -ey + 1}, {-ex, ey - 1});
  wallRun(scene, style.wall, {ex, -ey + 1}, {ex, ey - 1});
}

engine::Entity& buildCover(engine::Scene& scene, const char* sprite, Vec2 at, Vec2 size, float rotation) {
  engine::Entity& e = tile(scene, sprite, at, size, 3);
  e.transform().setRotation(rotation);
  e.setLayer(layers::kWall);
  e.add<engine::BoxCollider>().setSize(size * 0.92f);
  return e;
}

engine::Entity& makePlayScreenCanvas(engine::Scene& scene, std::string name, int sortOrder) {
  engine::Entity& e = makeCanvas(scene, std::move(name), sortOrder);
  e.get<engine::UiCanvas>()->fitWhole = true;
  return e;
}

namespace {

// A round touch button: an icon on a disc, dimmed at rest (the touch-button behaviour brightens it under
// the finger), with an optional radial fill that shows its recharge.
engine::Entity& touchButton(engine::Entity& canvas, const char* name, const char* icon, Place place,
                            engine::Ref<engine::UiImage>* fill = nullptr) {
  engine::Entity& e = uiNode(canvas, name, place);
  addImage(e, "ui_button_round", engine::Color::hex(0x2a3644, 0.9f));
  e.add<engine::UiGroup>().alpha = 0.5f;
  e.add<engine::PointerEvents>();
  e.add<engine::Button>();
  if (fill) {
    engine::Entity& ring = uiNode(e, "Fill", Place::fill());
    auto& image = addImage(ring, "ui_button_round", palette::kAccent.withAlpha(0.35f));
    image.type = engine::ImageType::Filled;
    image.fillMethod = engine::FillMethod::Radial360;
    image.setFillAmount(1);
    *fill = engine::Ref<engine::UiImage>(image);
  }
  Place iconPlace = Place::fill();
  iconPlace.size = {-place.size.x * 0.36f, -place.size.y * 0.36f};
  addImage(uiNode(e, "Icon", iconPlace), icon);
  return e;
}

engine::Ref<engine::Joystick> stick(engine::Entity& canvas, const char* name, Place area, Vec2 restCentre,
                                    engine::StickAxis axis, engine::JoystickMode mode) {
  engine::Entity& e = uiNode(canvas, name, area);
  // The whole area takes touches; only the base and handle are drawn.
  addImage(e, "", engine::Color::clear());
  engine::Entity& base = uiNode(e, "Base", Place::at({0, 0}, restCentre, {330, 330}));
  addImage(base, "ui_stick_base", engine::Color::white().withAlpha(0.75f));
  engine::Entity& handle = uiNode(base, "Handle", Place::at({0.5f, 0.5f}, {}, {150, 150}));
  addImage(handle, "ui_stick_handle", engine::Color::white().withAlpha(0.9f));
  auto& j = e.add<engine::Joystick>();
  j.mode = mode;
  j.axisSource = axis;
  j.deadZone = 0.05f;
  j.radius = 150;
  j.base = engine::Ref<engine::UiRect>(*base.get<engine::UiRect>());
  j.handle = engine::Ref<engine::UiRect>(*handle.get<engine::UiRect>());
  return engine::Ref<engine::Joystick>(j);
}

engine::Entity& modal(engine::Scene& scene, const char* name, int sortOrder, Vec2 panelSize) {
  engine::Entity& canvas = makeCanvas(scene, name, sortOrder);
  canvas.get<engine::UiCanvas>()->menu = true;
  addImage(uiNode(canvas, "Shade", Place::fill()), "", palette::kInk.withAlpha(0.7f));
  engine::Entity& panel = uiNode(canvas, "Panel", Place::at({0.5f, 0.5f}, {}, panelSize));
  addImage(panel, "ui_panel", palette::kPanel).sliceBorder = 32;
  return canvas;
}

engine::Entity& panelOf(engine::Entity& modalCanvas) { return *modalCanvas.transform().children()[1].get(); }

}  // namespace

StageHud buildStageHud(engine::Scene& scene) {
  StageHud hud;
  engine::Entity& play = makePlayScreenCanvas(scene, "Play Canvas", 10);
  hud.playCanvas = play.ref();

  // What only a touch screen needs: it fades out once the mouse, keys or a pad are used, so a desktop player
  // clicks straight through where a stick would stand, and comes back at the next touch.
  engine::Entity& touch = uiNode(play, "Touch Controls", Place::fill());
  touch.add<engine::UiGroup>();
  touch.add<engine::TouchControls>();
  // The thumb lands anywhere in the corner square and the stick appears under it; the open floor beside and
  // above the square, where soldiers stand, stays the game's.
  hud.moveStick = stick(touch, "Move Stick", {{0, 0}, {0, 0}, {40, 40}, {600, 560}, {0, 0}}, {240, 240},
                        engine::StickAxis::Move, engine::JoystickMode::Dynamic);
  hud.aimStick = stick(touch, "Aim Stick", {{1, 0}, {1, 0}, {-60, 40}, {560, 560}, {1, 0}}, {280, 280},
                       engine::StickAxis::Aim, engine::JoystickMode::Fixed);
  // The stage puts the player's touch settings on it once every control below it is in place.
  hud.touchControls = touch.ref();

  engine::Entity& dash = touchButton(touch, "Dash Button", "icon_dash",
                                     Place::at({1, 0}, {-720, 130}, {190, 190}), &hud.dashFill);
  hud.dashButton = dash.ref();
  engine::Entity& change =
      touchButton(touch, "Switch Button", "icon_switch", Place::at({1, 0}, {-640, 360}, {170, 170}));
  hud.switchButton = change.ref();
  engine::Entity& grenade =
      touchButton(touch, "Grenade Button", "icon_grenade", Place::at({1, 0}, {-470, 560}, {150, 150}));
  hud.grenadeButton = grenade.ref();
  engine::Entity& ability = touchButton(touch, "Ability Button", "icon_shield",
                                        Place::at({1, 0}, {-250, 660}, {150, 150}), &hud.abilityFill);
  hud.abilityButton = ability.ref();
  // Upright, the screen is too narrow for the arc round the aim stick: the buttons line up above it, clear
  // of the movement stick's corner.
  inPortrait(dash, Place::at({1, 0}, {-160, 730}, {190, 190}));
  inPortrait(change, Place::at({1, 0}, {-370, 730}, {170, 170}));
  inPortrait(grenade, Place::at({1, 0}, {-560, 730}, {150, 150}));
  inPortrait(ability, Place::at({1, 0}, {-740, 730}, {150, 150}));
  // Left-handed and sideways the arc turns round the aim stick in the bottom-left corner, where the top
  // two would climb into the weapon panel and the market button: they stand side by side above the switch
  // instead, below the notices and the weapon panel. Upright they only mirror.
  for (auto [button, leftX] : {std::pair{&grenade, 560.0f}, std::pair{&ability, 740.0f}}) {
    auto& handed = button->add<game::HandedLayout>();
    const auto& layout = *button->get<engine::AspectLayout>();
    handed.landscape = {{0, 0}, {0, 0}, {0.5f, 0.5f}, {leftX, 560}, layout.landscape.sizeDelta};
    handed.portrait = game::mirrored(layout.portrait);
  }
  hud.grenadeText = engine::Ref<engine::Text>(label(
      *hud.grenadeButton.get(), "Count", Place::at({1, 0}, {-10, 20}, {80, 50}), "0", 34, palette::kText));
  hud.pauseButton =
      touchButton(play, "Pause Button", "icon_pause", Place::at({1, 1}, {-100, -100}, {130, 130})).ref();

  // Top bar: health and coins on the left, the stage and its counter in the middle.
  engine::Entity& health = uiNode(play, "Health", Place::at({0, 1}, {300, -70}, {460, 44}));
  addImage(health, "bar_fill", engine::Color::hex(0x101820, 0.8f));
  Place fillPlace = Place::fill();
  fillPlace.size = {-8, -8};
  auto& bar = addImage(uiNode(health, "Fill", fillPlace), "bar_fill", palette::kDanger);
  bar.type = engine::ImageType::Filled;
  bar.fillMethod = engine::FillMethod::Horizontal;
  bar.setFillAmount(1);
  hud.healthBar = engine::Ref<engine::UiImage>(bar);
  addImage(uiNode(play, "Health Icon", Place::at({0, 1}, {50, -70}, {64, 64})), "icon_health");
  addImage(uiNode(play, "Coin Icon", Place::at({0, 1}, {50, -150}, {60, 60})), "icon_coin");
  // Its text starts clear of the coin icon beside it (to 80) and its box ends before the market's purse
  // (from 304): a count in the thousands is drawn smaller inside the box rather than running into the purse.
  engine::Entity& coins = uiNode(play, "Coins", Place::at({0, 1}, {193, -150}, {210, 60}));
  hud.coinsText =
      engine::Ref<engine::Text>(addLabel(coins, "Coins :0", 40, palette::kAccent,
                                         {engine::HorizontalAlign::Left, engine::VerticalAlign::Middle}));
  hud.coinsText->shadow = true;
  // The weapon in hand: its picture, its name, and for a gun the rounds left of the clip over a bar.
  engine::Entity& weapon = uiNode(play, "Weapon", Place::at({0, 1}, {250, -285}, {460, 140}));
  addImage(weapon, "ui_panel", palette::kPanel.withAlpha(0.75f)).sliceBorder = 24;
  // The weapon lies on its side, muzzle forward, on a light plate as in the store: upright in a square it
  // was a small dark stroke on the dark panel. Fitted, it fills the plate whichever weapon it is.
  engine::Entity& plate = uiNode(weapon, "Weapon Light", Place::at({0, 0.5f}, {86, 0}, {152, 112}));
  // Less see-through than the store's light: the floor moves behind it.
  auto& light = addImage(plate, "ui_button_rect", palette::kBacklight.withAlpha(0.85f));
  light.sliceBorder = 32;
  light.raycastTarget = false;
  auto& picture = addImage(uiNode(plate, "Weapon Icon", Place::at({0.5f, 0.5f}, {}, {128, 71})), "knife");
  picture.raycastTarget = false;
  picture.quarterTurn = true;
  picture.fitPainted = true;
  hud.weaponIcon = engine::Ref<engine::UiImage>(picture);
  const engine::TextAlignment left{engine::HorizontalAlign::Left, engine::VerticalAlign::Middle};
  hud.weaponName = engine::Ref<engine::Text>(
      addLabel(uiNode(weapon, "Weapon Name", Place::at({0, 1}, {310, -34}, {300, 46})), "Knife", 34,
               palette::kText, left));
  hud.weaponName->bold = true;
  engine::Entity& magazine = uiNode(weapon, "Magazine", Place::at({0, 0}, {310, 45}, {300, 80}));
  hud.magazineRow = magazine.ref();
  engine::Entity& ammo = uiNode(magazine, "Ammo", Place::at({0, 1}, {40, -24}, {80, 48}));
  hud.ammoText = engine::Ref<engine::Text>(addLabel(
      ammo, "", 40, palette::kAccent, {engine::HorizontalAlign::Right, engine::VerticalAlign::Middle}));
  hud.ammoText->bold = true;
  hud.clipText = engine::Ref<engine::Text>(addLabel(
      uiNode(magazine, "Clip", Place::at({0, 1}, {150, -24}, {130, 48})), "", 30, palette::kMuted, left));
  hud.reloadText = engine::Ref<engine::Text>(
      addLabel(uiNode(magazine, "Reloading", Place::at({1, 1}, {-50, -24}, {160, 48})), "", 22,
               palette::kAccent, left));
  engine::Entity& roundsTrack = uiNode(magazine, "Magazine Bar", Place::at({0.5f, 0}, {0, 14}, {300, 16}));
  addImage(roundsTrack, "bar_fill", engine::Color::hex(0x101820, 0.85f));
  auto& rounds = addImage(uiNode(roundsTrack, "Fill", Place::fill()), "bar_fill", palette::kAccent);
  rounds.type = engine::ImageType::Filled;
  rounds.fillMethod = engine::FillMethod::Horizontal;
  rounds.setFillAmount(1);
  hud.magazineBar = engine::Ref<engine::UiImage>(rounds);
  magazine.setActive(false);  // the soldier starts with the knife

  hud.stageText = engine::Ref<engine::Text>(label(
      play, "Stage", Place::at({0.5f, 1}, {kCountersX, -60}, {480, 70}), "Stage :1", 52, palette::kText));
  hud.stageText->bold = true;
  hud.stageText->shadow = true;
  hud.enemiesText = engine::Ref<engine::Text>(
      label(play, "Enemies", Place::at({0.5f, 1}, {kCountersX, -125}, {360, 50}), "", 40, palette::kText));
  // Upright, the top bar has no room beside the health bar: the stage and its counter sit under it.
  inPortrait(hud.stageText->entity(), Place::at({1, 1}, {-330, -200}, {600, 70}));
  inPortrait(hud.enemiesText->entity(), Place::at({1, 1}, {-330, -265}, {600, 50}));
  // Read at a glance mid-fight over any floor: how many of the stage's guards are down.
  hud.enemiesText->bold = true;
  hud.enemiesText->shadow = true;

  // Pause menu.
  // Tall enough that MAIN MENU keeps a margin above the panel's lower edge.
  engine::Entity& pause = modal(scene, "Pause Menu", 50, {760, 720});
  engine::Entity& pausePanel = panelOf(pause);
  label(pausePanel, "Title", Place::at({0.5f, 1}, {0, -90}, {700, 100}), "PAUSED", 80, palette::kText).bold =
      true;
  hud.resumeButton = engine::Ref<engine::Button>(
      button(pausePanel, "Resume", Place::at({0.5f, 0.5f}, {0, 40}, {520, 120}), "RESUME", {}, palette::kGo));
  hud.restartButton = engine::Ref<engine::Button>(button(pausePanel, "Restart",
                                                         Place::at({0.5f, 0.5f}, {0, -110}, {520, 120}),
                                                         "RESTART", {}, palette::kPanelEdge));
  hud.pauseMenuButton = engine::Ref<engine::Button>(button(pausePanel, "Main Menu",
                                                           Place::at({0.5f, 0.5f}, {0, -260}, {520, 120}),
                                                           "MAIN MENU", {}, palette::kDanger));
  // The settings behind a gear in the corner, clear of the three ways on.
  engine::Button& gear =
      button(pausePanel, "Settings", Place::at({1, 1}, {-75, -75}, {100, 100}), "", {}, palette::kPanelEdge);
  addImage(uiNode(gear.entity(), "Icon", Place::at({0.5f, 0.5f}, {}, {64, 64})), "icon_settings");
  hud.pauseSettingsButton = engine::Ref<engine::Button>(gear);
  hud.pauseMenu = pause.ref();

  // Stage clear.
  engine::Entity& clear = modal(scene, "Stage Clear", 60, {900, 780});
  engine::Entity& clearPanel = panelOf(clear);
  hud.stageClearText = engine::Ref<engine::Text>(label(
      clearPanel, "Title", Place::at({0.5f, 1}, {0, -110}, {860, 120}), "STAGE CLEAR", 92, palette::kAccent));
  hud.stageClearText->bold = true;
  hud.nextStageButton = engine::Ref<engine::Button>(button(clearPanel, kNextStageButton,
                                                           Place::at({0.5f, 0.5f}, {0, -20}, {600, 130}),
                                                           "NEXT STAGE", {}, palette::kGo));
  hud.stageClearMenuButton = engine::Ref<engine::Button>(
      button(clearPanel, "Main Menu", Place::at({0.5f, 0.5f}, {0, -180}, {600, 120}), "MAIN MENU", {},
             palette::kPanelEdge));
  hud.stageClearRewardButton =
      engine::Ref<engine::Button>(button(clearPanel, "Reward", Place::at({0.5f, 0.5f}, {0, -305}, {600, 100}),
                                         "WATCH AD: 3X COINS", {}, palette::kAccent));
  hud.stageClear = clear.ref();

  // The death screen.
  engine::Entity& end = modal(scene, "End Screen", 70, {900, 760});
  engine::Entity& endPanel = panelOf(end);
  label(endPanel, "Title", Place::at({0.5f, 1}, {0, -110}, {860, 120}), "YOU DIED", 92, palette::kDanger)
      .bold = true;
  hud.endScreenCoinsText = engine::Ref<engine::Text>(
      label(endPanel, "Coins", Place::at({0.5f, 1}, {0, -215}, {600, 60}), "Coins :0", 44, palette::kAccent));
  hud.retryButton = engine::Ref<engine::Button>(
      button(endPanel, "Retry", Place::at({0.5f, 0.5f}, {0, -10}, {600, 120}), "RETRY", {}, palette::kGo));
  hud.endScreenMenuButton = engine::Ref<engine::Button>(button(endPanel, "Main Menu",
                                                               Place::at({0.5f, 0.5f}, {0, -150}, {600, 120}),
                                                               "MAIN MENU", {}, palette::kPanelEdge));
  hud.rewardButton =
      engine::Ref<engine::Button>(button(endPanel, "Reward", Place::at({0.5f, 0.5f}, {0, -290}, {600, 110}),
                                         "WATCH AD: 3X COINS", {}, palette::kAccent));
  hud.endScreen = end.ref();

  // A hit reddens the screen's rim, deepest at the very edge and fading smoothly inwards, leaving the middle,
  // where the fight is, clear to see. The rim is thin frames one inside the next, none over another, so it
  // tints alike along every edge and into the corners; a deep red reads as red on light floor as on dark.
  engine::Entity& flash = makeCanvas(scene, "Damage Effect", 6);
  constexpr int kFrames = 20;
  constexpr float kDepth = 150, kEdgeAlpha = 0.6f;
  for (int frame = 0; frame < kFrames; ++frame) {
    float outer = kDepth * static_cast<float>(frame) / kFrames;
    float inner = kDepth * static_cast<float>(frame + 1) / kFrames;
    float thick = inner - outer;
    float fade = 1 - (static_cast<float>(frame) + 0.5f) / kFrames;
    engine::Color red = engine::Color::hex(0xc0141e, kEdgeAlpha * fade * fade);
    // Top and bottom run the frame's full width; the sides fill between them.
    const Place sides[] = {{{0, 1}, {1, 1}, {0, -outer}, {-2 * outer, thick}, {0.5f, 1}},
                           {{0, 0}, {1, 0}, {0, outer}, {-2 * outer, thick}, {0.5f, 0}},
                           {{0, 0}, {0, 1}, {outer, 0}, {thick, -2 * inner}, {0, 0.5f}},
                           {{1, 0}, {1, 1}, {-outer, 0}, {thick, -2 * inner}, {1, 0.5f}}};
    for (const Place& side : sides) addImage(uiNode(flash, "Flash", side), "", red).raycastTarget = false;
  }
  hud.damageFlash = flash.ref();

  // Slow motion tints the whole screen a cold blue while it lasts.
  engine::Entity& slow = makeCanvas(scene, "Slow Motion Effect", 5);
  auto& tint = addImage(uiNode(slow, "Tint", Place::fill()), "", engine::Color::hex(0x6fa8ff, 0.16f));
  tint.raycastTarget = false;
  hud.slowMotionEffect = slow.ref();
  return hud;
}

}  // namespace content
