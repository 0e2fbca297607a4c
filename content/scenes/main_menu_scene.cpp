#include "content/scenes/main_menu_scene.h"

#include <algorithm>

#include "content/menu/loading_screen.h"
#include "content/menu/settings_panel.h"
#include "content/menu/store_screen.h"
#include "content/scenes/scene_list.h"
#include "content/ui/ui_kit.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/scene_registry.h"
#include "engine/ui/aspect_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/menu/loading.h"
#include "game/menu/menu_screens.h"
#include "game/menu/play_manager.h"
#include "game/menu/title_layout.h"
#include "game/names.h"
#include "game/store/store_manager.h"

namespace content {

namespace {

using engine::Vec2;

void sprite(engine::Scene& scene, const char* id, Vec2 at, float rotation, Vec2 size, int order,
            engine::Color tint = engine::Color::white()) {
  engine::Entity& e = scene.create(id, at, rotation);
  auto& r = e.add<engine::SpriteRenderer>();
  r.sprite = id;
  r.size = size;
  r.order = order;
  r.color = tint;
}

// The floor and the wall run well past the fight on both sides, so that a window much wider than tall
// shows more of the yard instead of bars.
constexpr Vec2 kYardHalf{24, 8};
// The height of the yard seen on a screen of ordinary shape.
constexpr float kViewHalfHeight = 6;

// Keeps the camera's view inside the yard: a window wider still than the yard comes closer, so the
// pictures keep their shape and no bar shows at any size.
class YardFraming : public engine::Behaviour {
 public:
  void onStart() override { frame(); }
  void onFrame(float) override { frame(); }
  // Only the window's shape moves it, never play.
  bool holdsState() const override { return false; }

 private:
  void frame() {
    auto* cam = entity().get<engine::Camera>();
    if (!cam) return;
    cam->orthographicSize = std::min({kViewHalfHeight, kYardHalf.x / cam->aspect(), kYardHalf.y});
  }
};

// A still of the fight behind the menu: a soldier holding a corner against the horde.
void buildBackdrop(engine::Scene& scene) {
  engine::Entity& camera = scene.create("Main Camera", {0, 0});
  camera.setTag(game::names::kMainCameraTag);
  // The menu's own music, started by the intro's tap.
  auto& music = camera.add<engine::AudioSource>();
  music.clip = scene.system<engine::AudioClipLibrary>().get("music_menu");
  music.loop = true;
  music.group = std::string(engine::MixerGroups::kMusic);
  auto& cam = camera.add<engine::Camera>();
  cam.orthographicSize = kViewHalfHeight;
  cam.backgroundColor = palette::kInk;
  camera.add<YardFraming>();
  const int halfX = static_cast<int>(kYardHalf.x), halfY = static_cast<int>(kYardHalf.y);
  for (int x = -halfX; x < halfX; x += 2)
    for (int y = -halfY; y < halfY; y += 2) sprite(scene, "floor_dirt", {x + 1.0f, y + 1.0f}, 0, {2, 2}, -20);
  for (float x = 0.5f - kYardHalf.x; x < kYardHalf.x; x += 1)
    sprite(scene, "wall_brick", {x, 5.5f}, 0, {1, 1}, -5);
  sprite(scene, "sandbags", {-3.2f, -1.4f}, 20, {2.2f, 1.1f}, 1);
  sprite(scene, "crate", {-5.5f, 1.8f}, 8, {1.1f, 1.1f}, 1);
  sprite(scene, "barrel_oil", {4.8f, -3.6f}, 0, {0.9f, 0.9f}, 1);
  sprite(scene, "blood_splat_2", {2.4f, 0.6f}, 40, {1.4f, 1.4f}, -2);
  sprite(scene, "blood_splat_1", {5.9f, 2.2f}, 110, {1.2f, 1.2f}, -2);
  sprite(scene, "char_ranger", {-4.2f, -2.6f}, -62, {1.25f, 1.25f}, 5);
  sprite(scene, "gun_rifle", {-4.2f, -2.6f}, -62, {1.25f, 1.25f}, 6);
  const struct {
    const char* id;
    Vec2 at;
    float rot;
  } horde[] = {{"zombie_1", {3.2f, 1.2f}, 110},   {"zombie_2", {5.4f, -0.6f}, 98},
               {"zombie_3", {6.8f, 2.8f}, 120},   {"zombie_4", {8.1f, 0.4f}, 95},
               {"zombie_big", {7.6f, -2.9f}, 80}, {"zombie_2", {9.8f, 3.6f}, 130},
               {"zombie_1", {10.5f, -1.7f}, 90}};
  for (const auto& z : horde)
    sprite(scene, z.id, z.at, z.rot,
           z.id == std::string_view("zombie_big") ? Vec2{1.8f, 1.8f} : Vec2{1.2f, 1.2f}, 4);
  sprite(scene, "muzzle_flash", {-4.2f, -2.6f}, -62, {1.25f, 1.25f}, 7);
}

// Everything the menu's buttons call goes through the one controller.
using Action = std::function<void(game::PlayManager&)>;

std::function<void()> call(engine::Ref<game::PlayManager> manager, Action action) {
  return [manager, action] {
    if (auto* m = manager.get()) action(*m);
  };
}

engine::Entity& menuCanvas(engine::Scene& scene, const char* name, int sortOrder) {
  engine::Entity& canvas = makeCanvas(scene, name, sortOrder);
  canvas.get<engine::UiCanvas>()->menu = true;
  return canvas;
}

engine::Entity& panel(engine::Entity& canvas, const char* name, Vec2 size, Vec2 portraitSize) {
  addImage(uiNode(canvas, "Shade", Place::fill()), "", palette::kInk.withAlpha(0.72f));
  engine::Entity& p = uiNode(canvas, name, Place::at({0.5f, 0.5f}, {}, size));
  addImage(p, "ui_panel", palette::kPanel.withAlpha(1)).sliceBorder = 32;
  inPortrait(p, Place::at({0.5f, 0.5f}, {}, portraitSize));
  // The panel's picture lets a little through; the main screen must not show behind the cards.
  Place solid = Place::fill();
  solid.size = {-24, -24};
  addImage(uiNode(p, "Backing", solid), "", palette::kInk);
  return p;
}

// A wide button with an icon on its left.
engine::Button& iconButton(engine::Entity& parent, const char* name, const Place& place, const char* icon,
                           const char* caption, std::function<void()> onClick, engine::Color colour) {
  engine::Button& b = button(parent, name, place, caption, std::move(onClick), colour);
  float side = place.size.y * 0.56f;
  addImage(uiNode(b.entity(), "Icon", Place::at({0, 0.5f}, {place.size.y * 0.55f, 0}, {side, side})), icon);
  return b;
}

struct MenuBuild {
  engine::Ref<game::PlayManager> manager;
};

void buildController(engine::Scene& scene, MenuBuild& built) {
  engine::Entity& e = scene.create("PlayManager");
  auto& source = e.add<engine::AudioSource>();
  source.group = std::string(engine::MixerGroups::kSfx);
  auto& manager = e.add<game::PlayManager>();
  manager.ButtonSound = scene.system<engine::AudioClipLibrary>().get("button_click");
  manager.MusicPlayer = &scene.system<engine::AudioMixer>();
  manager.SfxPlayer = manager.MusicPlayer;
  built.manager = engine::Ref<game::PlayManager>(manager);
}

void buildMakersTag(engine::Scene& scene, MenuBuild& built) {
  engine::Entity& tag = menuCanvas(scene, "Company Tag", 200);
  tag.add<engine::UiGroup>();
  tag.add<game::MakersTag>();
  addImage(uiNode(tag, "Backdrop", Place::fill()), "", palette::kInk);
  engine::Entity& mark = uiNode(tag, "Mark", Place::at({0.5f, 0.5f}, {0, 90}, {150, 150}));
  addImage(mark, "icon_shield", palette::kAccent);
  label(tag, "Studio", Place::at({0.5f, 0.5f}, {0, -40}, {1200, 100}), "NIGHTWATCH GAMES", 76, palette::kText)
      .bold = true;
  label(tag, "Presents", Place::at({0.5f, 0.5f}, {0, -120}, {800, 50}), "presents", 34, palette::kMuted);
  if (auto* m = built.manager.get()) m->CompanyTag = tag.ref();
}

void buildIntro(engine::Scene& scene, MenuBuild& built) {
  engine::Entity& intro = menuCanvas(scene, "Intro Canvas", 10);
  addImage(uiNode(intro, "Shade", Place::fill()), "", palette::kInk.withAlpha(0.5f));
  engine::Entity& logo = uiNode(intro, "Logo", Place::at({0.5f, 0.5f}, {0, 160}, {1280, 320}));
  addImage(logo, "logo_hardpoint");
  inPortrait(logo, Place::at({0.5f, 0.5f}, {0, 240}, {1000, 250}));
  const Place taglinePlace = Place::at({0.5f, 0.5f}, {0, -20}, {1400, 60});
  engine::Entity& tagline =
      label(intro, "Tagline", taglinePlace, "Hold the line. Clear the rooms. Get paid.", 40, palette::kMuted)
          .entity();
  // An upright phone's canvas is under a thousand units wide: the line gets a box that fits it there.
  inPortrait(tagline, Place::at({0.5f, 0.5f}, {0, -20}, {920, 60}));
  // The whole screen is the button: any tap starts.
  engine::Entity& tapArea = uiNode(intro, "Tap To Start", Place::fill());
  addImage(tapArea, "", engine::Color::clear());
  tapArea.add<engine::Button>().onClick.addListener(
      call(built.manager, [](game::PlayManager& m) { m.OpenStartCanvas(); }));
  auto& prompt = tapArea.add<game::TapPrompt>();
  prompt.text = engine::Ref<engine::Text>(label(tapArea, "Prompt", Place::at({0.5f, 0}, {0, 200}, {900, 80}),
                                                "TAP TO START", 52, palette::kAccent));
  prompt.text->bold = true;
  label(intro, "Version", Place::at({0, 0}, {200, 50}, {360, 40}), "v0.2  -  early access", 26,
        palette::kMuted);
  // The logo stays over the tagline and both clear of the prompt, on a window much wider than tall too.
  auto& fit = intro.add<game::TitleLayout>();
  fit.logo = engine::Ref<engine::AspectLayout>(*logo.get<engine::AspectLayout>());
  fit.buttons = engine::Ref<engine::AspectLayout>(*tagline.get<engine::AspectLayout>());
  // The picture's ring ends at its box's lower edge: the tagline may stand close under it.
  fit.gap = 10;
  fit.below = {prompt.text->entity().ref()};
  if (auto* m = built.manager.get()) m->IntroCanvas = intro.ref();
}

void buildMainScreen(engine::Scene& scene, MenuBuild& built) {
  engine::Ref<game::PlayManager> manager = built.manager;
  engine::Entity& play = menuCanvas(scene, "Play Canvas", 20);
  addImage(uiNode(play, "Shade", Place::fill()), "", palette::kInk.withAlpha(0.45f));

  // Top bar: the coins on the left, the stage to play on the right.
  engine::Entity& wallet = uiNode(play, "Wallet", Place::at({0, 1}, {230, -80}, {380, 96}));
  inPortrait(wallet, Place::at({0, 1}, {220, -90}, {380, 96}));
  addImage(wallet, "ui_panel", palette::kPanel).sliceBorder = 24;
  addImage(uiNode(wallet, "Coin Icon", Place::at({0, 0.5f}, {56, 0}, {64, 64})), "icon_coin");
  engine::Text& coins =
      addLabel(uiNode(wallet, "Total Coins", Place::at({0, 0.5f}, {220, 0}, {240, 70})), "0", 48,
               palette::kAccent, {engine::HorizontalAlign::Left, engine::VerticalAlign::Middle});
  coins.bold = true;
  engine::Entity& stage = uiNode(play, "Stage Label", Place::at({1, 1}, {-230, -80}, {380, 96}));
  inPortrait(stage, Place::at({1, 1}, {-220, -90}, {380, 96}));
  addImage(stage, "ui_panel", palette::kPanel).sliceBorder = 24;
  engine::Text& stageText = addLabel(uiNode(stage, "Text", Place::fill()), "Stage :", 44, palette::kText);
  stageText.bold = true;

  engine::Entity& logo = uiNode(play, "Logo", Place::at({0.5f, 1}, {0, -250}, {1000, 250}));
  addImage(logo, "logo_hardpoint");
  inPortrait(logo, Place::at({0.5f, 1}, {0, -330}, {900, 225}));

  engine::Entity& column = uiNode(play, "Buttons", Place::at({0.5f, 0.5f}, {0, -150}, {640, 520}));
  inPortrait(column, Place::at({0.5f, 0.5f}, {0, -180}, {640, 620}));
  iconButton(column, "Play", Place::at({0.5f, 1}, {0, -75}, {640, 150}), "icon_play", "PLAY",
             call(manager, [](game::PlayManager& m) { m.OpenGameMode(); }), palette::kGo);
  iconButton(column, "Store", Place::at({0.5f, 1}, {0, -245}, {640, 120}), "icon_store", "STORE",
             call(manager, [](game::PlayManager& m) { m.OpenStore(); }), palette::kAccent.withAlpha(1));
  iconButton(column, "Settings", Place::at({0.5f, 1}, {0, -385}, {640, 120}), "icon_settings", "SETTINGS",
             call(manager, [](game::PlayManager& m) { m.OpenSettings(); }), palette::kPanelEdge);
  // A window much wider than tall leaves too little height for the logo over the column: it makes room.
  auto& fit = play.add<game::TitleLayout>();
  fit.logo = engine::Ref<engine::AspectLayout>(*logo.get<engine::AspectLayout>());
  fit.buttons = engine::Ref<engine::AspectLayout>(*column.get<engine::AspectLayout>());
  fit.above = {wallet.ref(), stage.ref()};

  button(play, "Website", Place::at({0, 0}, {190, 90}, {300, 90}), "OUR GAMES",
         call(manager, [](game::PlayManager& m) { m.OpenUrl("https://nightwatch-games.example/hardpoint"); }),
         palette::kPanelEdge);
  button(play, "Quit", Place::at({1, 0}, {-150, 90}, {220, 90}), "QUIT",
         call(manager, [](game::PlayManager& m) { m.Exit(); }), palette::kDanger);

  if (auto* m = manager.get()) {
    m->PlayCanvas = play.ref();
    m->totalcoins = engine::Ref<engine::Text>(coins);
    m->Stage = engine::Ref<engine::Text>(stageText);
  }
}

void buildModeChooser(engine::Scene& scene, MenuBuild& built) {
  engine::Ref<game::PlayManager> manager = built.manager;
  engine::Entity& canvas = menuCanvas(scene, "Game Mode Canvas", 30);
  engine::Entity& p = panel(canvas, "Panel", {1400, 760}, {900, 1300});
  engine::Text& title =
      label(p, "Title", Place::at({0.5f, 1}, {0, -80}, {800, 90}), "CHOOSE YOUR FIGHT", 64, palette::kAccent);
  title.bold = true;
  // Upright, the panel is too narrow for BACK beside the title: it goes under the cards.
  inPortrait(title.entity(), Place::at({0.5f, 1}, {0, -80}, {840, 90}));
  struct Mode {
    const char* name;
    const char* caption;
    const char* hint;
    const char* picture;
    int scene;
    engine::Color colour;
    float x;
    float portraitY;
  };
  const Mode modes[] = {
      {"Zombie Mode", "ZOMBIE MODE", "Endless waves. How long can you last?", "zombie_big", kZombieScene,
       palette::kDanger, -320, 250},
      {"Defusal Mode", "DEFUSAL MODE", "Sweep the rooms. Every stage grows.", "enemy_soldier_1",
       kDefusalScene, palette::kGo, 320, -270},
  };
  for (const Mode& mode : modes) {
    engine::Entity& card =
        uiNode(p, std::string(mode.name) + " Card", Place::at({0.5f, 0.5f}, {mode.x, -20}, {600, 520}));
    inPortrait(card, Place::at({0.5f, 0.5f}, {0, mode.portraitY}, {700, 480}));
    addImage(card, "ui_panel", palette::kInk.withAlpha(0.6f)).sliceBorder = 24;
    addImage(uiNode(card, "Picture", Place::at({0.5f, 1}, {0, -130}, {200, 200})), mode.picture);
    label(card, "Hint", Place::at({0.5f, 0.5f}, {0, -40}, {560, 50}), mode.hint, 30, palette::kMuted);
    int index = mode.scene;
    button(card, mode.name, Place::at({0.5f, 0}, {0, 100}, {520, 130}), mode.caption,
           call(manager, [index](game::PlayManager& m) { m.LoadLevel(index); }), mode.colour);
  }
  engine::Button& back =
      button(p, "Back", Place::at({0, 1}, {130, -80}, {180, 80}), "BACK",
             call(manager, [](game::PlayManager& m) { m.CloseGameMode(); }), palette::kPanelEdge);
  inPortrait(back.entity(), Place::at({0.5f, 0}, {0, 75}, {260, 90}));
  if (auto* m = manager.get()) m->GamemodeCanvas = canvas.ref();
}

void buildStore(engine::Scene& scene, MenuBuild& built) {
  engine::Ref<game::PlayManager> manager = built.manager;
  engine::Entity& store = menuCanvas(scene, "Store", 30);
  // The store's grid, item and skins are laid out to the edges of the reference screen: on a very narrow
  // phone or a very wide window they would run off it, so the store shrinks to fit whole instead.
  store.get<engine::UiCanvas>()->fitWhole = true;
  addImage(uiNode(store, "Backdrop", Place::fill()), "", palette::kInk.withAlpha(0.94f));
  label(store, "Title", Place::at({0.5f, 1}, {0, -80}, {800, 100}), "STORE", 72, palette::kAccent).bold =
      true;
  engine::Entity& wallet = uiNode(store, "Wallet", Place::at({1, 1}, {-230, -80}, {380, 96}));
  // Upright, a narrower purse keeps clear of the title.
  inPortrait(wallet, Place::at({1, 1}, {-170, -80}, {300, 96}));
  addImage(wallet, "ui_panel", palette::kPanel).sliceBorder = 24;
  addImage(uiNode(wallet, "Coin Icon", Place::at({0, 0.5f}, {56, 0}, {64, 64})), "icon_coin");
  engine::Text& coins =
      addLabel(uiNode(wallet, "Store Coins", Place::at({0, 0.5f}, {220, 0}, {240, 70})), "0", 48,
               palette::kAccent, {engine::HorizontalAlign::Left, engine::VerticalAlign::Middle});
  coins.bold = true;
  iconButton(store, "Exit Store", Place::at({0, 1}, {170, -80}, {260, 96}), "icon_back", "BACK",
             call(manager, [](game::PlayManager& m) { m.ExitStore(); }), palette::kPanelEdge);
  // The grid, the skins and the loadout below the title bar; its controller loads or seeds the save with
  // the menu, whether or not the store is opened.
  StoreScreen screen = buildStoreScreen(store);
  if (game::StoreManager* controller = screen.controller.get()) controller->playManager = manager;
  if (auto* m = manager.get()) {
    m->WelcomePanel = screen.welcome;
    m->store = store.ref();
    m->storeCoins = engine::Ref<engine::Text>(coins);
  }
}

void buildSettings(engine::Scene& scene, MenuBuild& built) {
  engine::Ref<game::PlayManager> manager = built.manager;
  engine::EntityRef settings =
      buildSettingsPanel(scene, 40,
                         {.setMusicVolume =
                              [manager](float v) {
                                if (auto* m = manager.get()) m->SetMusicVolume(v);
                              },
                          .setSfxVolume =
                              [manager](float v) {
                                if (auto* m = manager.get()) m->SetSfxVolume(v);
                              },
                          .close = call(manager, [](game::PlayManager& m) { m.CloseSettings(); })});
  if (auto* m = manager.get()) m->SettingsMenu = settings;
}

}  // namespace

void planMainMenuScene(engine::SceneBuildPlan& plan) {
  auto built = std::make_shared<MenuBuild>();
  plan.step(buildBackdrop);
  plan.step([built](engine::Scene& scene) {
    buildController(scene, *built);
    buildMakersTag(scene, *built);
    buildIntro(scene, *built);
    buildMainScreen(scene, *built);
  });
  plan.step([built](engine::Scene& scene) {
    buildModeChooser(scene, *built);
    buildStore(scene, *built);
    buildSettings(scene, *built);
    if (auto* m = built->manager.get()) buildLoadingScreen(scene, *m);
  });
}

}  // namespace content
