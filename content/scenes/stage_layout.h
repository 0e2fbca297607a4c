#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/vec2.h"

namespace engine {
class Scene;
class Entity;
class Joystick;
class Text;
class UiImage;
class Button;
class PhysicsWorld;
}  // namespace engine

namespace content {

/// Physics layers of a stage, by index.
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kPlayer = 1;
inline constexpr int kEnemy = 2;
inline constexpr int kWall = 3;
inline constexpr int kBullet = 4;
inline constexpr int kPickup = 5;
inline constexpr int kTarget = 6;
}  // namespace layers

/// The entity of the stage-clear screen's NEXT STAGE button (the bot taps it).
inline constexpr const char* kNextStageButton = "Next Stage";

/// Sideways, the stage's counters at the top (its name, what is left of it, the zombie stage's wave and
/// countdown) stand this far left of the middle, in a column centred like the notices and clear of the
/// market's side of the screen, which its drawer takes when it opens.
inline constexpr float kCountersX = -140;

/// A canvas of the play screen (its counters and sticks, the market over them, the market's notices). Every
/// such canvas holds the whole 1920x1080 screen the play screen is laid out on, whatever the screen's shape:
/// a 21:9 phone gets more width beside it, a 4:3 tablet more height between its top and bottom edges, and
/// nothing laid out to the edges of the one runs into what is laid out to the edges of another. All of
/// them scale alike, so the market's drawer stands where the sticks leave it room on every screen.
engine::Entity& makePlayScreenCanvas(engine::Scene& scene, std::string name, int sortOrder);

/// Names the layers and says which meet which (bullets pass through pickups, pickups through each other).
void configureStageLayers(engine::PhysicsWorld& physics);

struct ArenaStyle {
  const char* floor = "floor_concrete";
  const char* wall = "wall_concrete";
  engine::Vec2 halfSize{16, 10};
};

/// The floor and the boundary walls of a stage, centred on the origin.
void buildArena(engine::Scene& scene, const ArenaStyle& style);
/// A solid block of cover (crate, sandbags, barrel) that stops soldiers and bullets.
engine::Entity& buildCover(engine::Scene& scene, const char* sprite, engine::Vec2 at, engine::Vec2 size,
                           float rotation = 0);

/// The pieces of the in-play interface that the stage's behaviours are wired to.
struct StageHud {
  engine::EntityRef playCanvas;
  /// The panel of what only a touch screen needs: the sticks and the action buttons.
  engine::EntityRef touchControls;
  engine::Ref<engine::Joystick> moveStick;
  engine::Ref<engine::Joystick> aimStick;
  engine::EntityRef dashButton;
  engine::Ref<engine::UiImage> dashFill;
  engine::EntityRef switchButton;
  engine::EntityRef grenadeButton;
  engine::EntityRef abilityButton;
  engine::Ref<engine::UiImage> abilityFill;
  engine::EntityRef pauseButton;
  engine::Ref<engine::Text> stageText;
  engine::Ref<engine::Text> enemiesText;
  engine::Ref<engine::UiImage> healthBar;
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Text> ammoText;
  /// The weapon panel: the weapon in hand by name and picture, its magazine row (hidden for the knife) with
  /// the clip size, a bar of rounds left that refills across a reload, and the reload's word.
  engine::Ref<engine::Text> weaponName;
  engine::Ref<engine::UiImage> weaponIcon;
  engine::Ref<engine::Text> clipText;
  engine::EntityRef magazineRow;
  engine::Ref<engine::UiImage> magazineBar;
  engine::Ref<engine::Text> reloadText;
  /// Arrows at the screen's edge, one per soldier firing from off screen.
  engine::EntityRef threatArrows;
  engine::Ref<engine::Text> grenadeText;

  engine::EntityRef pauseMenu;
  engine::Ref<engine::Button> resumeButton;
  engine::Ref<engine::Button> pauseSettingsButton;
  engine::Ref<engine::Button> restartButton;
  engine::Ref<engine::Button> pauseMenuButton;

  engine::EntityRef stageClear;
  engine::Ref<engine::Text> stageClearText;
  engine::Ref<engine::Button> nextStageButton;
  engine::Ref<engine::Button> stageClearMenuButton;
  /// The rewarded advert's button on each end screen: the stage's coins paid twice more.
  engine::Ref<engine::Button> stageClearRewardButton;

  /// The death screen; the controller's wiring hides it until the soldier has fallen.
  engine::EntityRef endScreen;
  engine::Ref<engine::Text> endScreenCoinsText;
  engine::Ref<engine::Button> retryButton;
  engine::Ref<engine::Button> endScreenMenuButton;
  engine::Ref<engine::Button> rewardButton;
  /// A red full-screen flash while the soldier is being hit.
  engine::EntityRef damageFlash;

  engine::EntityRef slowMotionEffect;
};

/// The thumb layout for landscape: movement stick bottom-left, aim stick bottom-right with the action
/// buttons around it, pause top-right, stage and counters along the top; then the pause menu and the
/// stage-clear screen, hidden by the stage controller on creation, the death screen and the damage flash.
StageHud buildStageHud(engine::Scene& scene);

}  // namespace content
