/*
 * Builds the loading canvas from the shared UI helpers and connects it to the controller it is
 * given. Two links carry the state of a load: the bar's filler holds the fill image and the
 * controller, while the controller's loadingManager receives the tip text, the tip list, the
 * canvas and the bar. Nothing here starts a load.
 */
#include "content/menu/loading_screen.h"

#include "content/scenes/scene_list.h"
#include "content/ui/ui_kit.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "game/menu/loading.h"
#include "game/menu/menu_screens.h"

namespace content {

std::vector<game::Loading::SceneTip> loadingTips() {
  return {
      {kMainMenuScene, "Tip: the coins a stage pays buy guns and skins in the STORE, and you keep them."},
      {kZombieScene, "Tip: find the phone early: a turret from the black market holds back the horde."},
      {kDefusalScene, "Tip: a dash carries you through a doorway faster than the guards can turn."},
  };
}

engine::EntityRef buildLoadingScreen(engine::Scene& scene, game::LoadingController& controller) {
  engine::Entity& loading = makeCanvas(scene, "Loading Canvas", 90);
  loading.add<engine::UiGroup>();
  loading.add<game::LoadingFader>();
  addImage(uiNode(loading, "Backdrop", Place::fill()), "", palette::kInk);
  engine::Entity& logo = uiNode(loading, "Logo", Place::at({0.5f, 0.5f}, {0, 150}, {1000, 250}));
  addImage(logo, "logo_hardpoint");
  // Both sizes keep the logo at four to one (1000 by 250, 900 by 225), so turning the screen does
  // not distort it.
  inPortrait(logo, Place::at({0.5f, 0.5f}, {0, 200}, {900, 225}));
  engine::Entity& bar = uiNode(loading, "Loading Bar", Place::at({0.5f, 0.5f}, {0, -110}, {900, 40}));
  inPortrait(bar, Place::at({0.5f, 0.5f}, {0, -110}, {820, 40}));
  addImage(bar, "bar_fill", palette::kPanelEdge);
  Place inner = Place::fill();
  // On a stretched node the size is added to the parent's, so -8 takes 4 units off each side: a
  // 900 by 40 bar holds an 892 by 32 fill with a rim around it.
  inner.size = {-8, -8};
  auto& fill = addImage(uiNode(bar, "Fill", inner), "bar_fill", palette::kAccent);
  fill.type = engine::ImageType::Filled;
  fill.fillMethod = engine::FillMethod::Horizontal;
  fill.setFillAmount(0);
  auto& filler = bar.add<game::LoadingBarFill>();
  filler.fill = engine::Ref<engine::UiImage>(fill);
  filler.controller = engine::Ref<game::LoadingController>(controller);
  label(loading, "Label", Place::at({0.5f, 0.5f}, {0, -180}, {600, 60}), "LOADING", 40, palette::kMuted)
      .bold = true;
  // Written by each load with the tip for the scene it loads.
  engine::Text& tip =
      label(loading, "Tip", Place::at({0.5f, 0}, {0, 120}, {1600, 50}), "", 32, palette::kMuted);
  // Upright, the line is wider than the screen: a box as wide as it lets the tip wrap onto a second line.
  inPortrait(tip.entity(), Place::at({0.5f, 0}, {0, 150}, {920, 120}));
  // These four assignments replace what the manager held, so a second build for the same
  // controller moves it to the new canvas.
  controller.loadingManager.Tip = tip;
  controller.loadingManager.tips = loadingTips();
  controller.loadingManager.LoadingCanvas = loading.ref();
  controller.loadingManager.LoadingBar = bar.ref();
  loading.setActive(false);
  return loading.ref();
}

}  // namespace content
