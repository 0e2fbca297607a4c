#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/vec2.h"
#include "engine/physics/layers.h"
#include "game/combat/hit.h"
#include "game/names.h"
#include "game/player/player_class_choice.h"
#include "game/player/player_firing.h"
#include "game/player/player_inputs.h"
#include "game/player/player_vitals.h"
#include "game/player/player_walk.h"

namespace engine {
class Animator;
class AudioSource;
class Body;
class LineRenderer;
class ParticleSystem;
class Text;
class UiImage;
}  // namespace engine

namespace game {

struct AbilityItem;
struct BlackMarketItem;
struct Item;
struct Weapon;
struct GunRound;
enum class WeaponType : int32_t;
class RecoilPattern;
class UiInventory;

/// The player's soldier: walks and turns under the two sticks, dashes, leaves footprints, aims a line and a
/// crosshair, and keeps every number that describes the soldier. The entity must also carry a Body
/// (dynamic, fixed rotation), a collider, a LineRenderer (the aim line), an AudioSource, the UiInventory
/// and, on it or below, the SpriteRenderer of the body; the player template provides them.
///
/// The fields are the ones the rest of the game reaches by name. The work is done by four parts with their
/// own headers and their own run-time state: walking (PlayerWalk), firing (PlayerFiring), vitals
/// (PlayerVitals) and the class choice (PlayerClassChoice). Fields marked "inventory" are filled by the
/// UiInventory.
class PlayerMovement : public engine::Behaviour, public Hittable {
 public:
  // ---- Authored
  /// Placed where the aim ray ends; shown only with a gun in hand.
  engine::EntityRef Crosshair;
  /// Optional minimap element, turned with the player.
  engine::EntityRef MiniMap;
  /// Layers that stop the aim ray.
  engine::LayerMask RaycastLayer{};
  /// Footprint template.
  std::string Footsteps;
  PlayerInputs playerInputs;
  /// The playable character; must be an AbilityItem. Its Skin is the body sprite and its bonusHealth adds
  /// to Health.
  Item* character = nullptr;
  float Speed = 10;
  float OriginalDashSpeed = 30;
  float DashTime = 0.4f;
  /// Fill image of the dash button; without it there is no dash.
  engine::Ref<engine::UiImage> dash_fill;
  float dashcooldownTime = 1;
  engine::Ref<engine::UiImage> HealthBar;
  /// Carries the health bar along with the player; counter-rotated so it stays upright.
  engine::EntityRef HealthCanvas;
  std::string Bullet_prefab = names::kPlayerBulletTemplate;
  std::string Blood_prefab;  // firing
  std::string Hit_prefab;    // firing
  float bullet_Travel_speed = 10;
  /// Parent of the weapon visuals (inventory).
  engine::EntityRef WeaponHolder;
  /// The soldier's animations; its float "Speed" follows the walk.
  engine::Ref<engine::Animator> PlayerAni;
  /// Smoothing time of the turn, seconds.
  float rotspeed = 0.1f;
  /// Walking speed while shooting.
  float shootspeed = 2;
  /// Base health as authored; raised on creation by the character's bonus, then the current health.
  int32_t Health = 100;
  float Knifefirerate = 1;  // firing
  std::string DiePrefab;    // vitals
  engine::EntityRef endScreen;
  /// The in-play interface (sticks, buttons, counters).
  engine::EntityRef playCanvas;
  /// The visible body, hidden at death.
  engine::EntityRef body;
  /// Seconds between footprints while walking.
  float footsteprate = 1;
  Item* recon = nullptr;     // classes
  Item* Breacher = nullptr;  // classes
  /// Shield visual: hidden on creation, shown by an active ability.
  engine::EntityRef Shield;
  std::vector<engine::ClipPtr> Cointakesounds;  // vitals
  engine::ClipPtr BmcoinsSound;
  engine::ClipPtr PlayerHealSound;  // vitals
  /// Where deployed black-market items appear.
  engine::EntityRef SpawnPos;
  engine::LayerMask Enemylayer{};      // firing: what the knife hits
  engine::LayerMask Lazerlayer{};      // firing: what a beam hits
  BlackMarketItem* Grenade = nullptr;  // classes
  /// Shows GrenadeAmount in a stage with a class choice.
  engine::Ref<engine::Text> grenadetext;
  /// Optional counters: "BM Coins :" and "Coins :" followed by the count.
  engine::Ref<engine::Text> Bmcoinstext;
  engine::Ref<engine::Text> CoinsAmount;
  engine::Ref<engine::Text> CoinsAmount1;
  engine::Ref<engine::Text> CoinsAmount2;
  /// Optional damage flash overlay, hidden on creation.
  engine::EntityRef DamageEffect;
  engine::ClipPtr KnifeStabSound;  // firing
  engine::ClipPtr HitSound;        // vitals, optional

  // ---- Run-time state that other behaviours read or write
  /// Current walking speed: Speed on creation; an active ability changes it.
  float speed = 0;
  /// True after a physics step in which the dash moved the player (doors break under it).
  bool isdashing = false;
  float firerate = 1;                                // inventory
  float nextfirerate = 0;                            // firing; cleared by a weapon switch
  int32_t giveDamage = 0;                            // inventory
  int32_t disdamage = 0;                             // inventory: damage taken off each hit
  float reloadtime = 0;                              // inventory
  engine::ClipPtr Bulletsound;                       // inventory
  engine::Ref<::game::RecoilPattern> RecoilPattern;  // inventory
  /// Muzzle of the gun in hand; none means the knife is out.
  engine::EntityRef Bullet_point;
  /// The soldier fired and the trigger is still held (firing): walks at shootspeed meanwhile.
  bool shooting = false;
  bool reloading = false;  // firing
  /// Set once, at death (vitals): from then on the soldier neither moves, turns nor fires.
  bool died = false;
  int32_t maxhealth = 0;
  /// Coins collected in this stage.
  int32_t coins = 0;
  int32_t BmCoins = 0;
  int32_t GrenadeAmount = 0;
  /// Shots fired since the stage began (the run report counts them).
  int32_t shotsFired = 0;

  // ---- Hooks
  void onCreate() override;
  /// Opens the class choice when the stage offers one.
  void onStart() override;
  /// Aim line and crosshair, counters, then firing.
  void onFrame(float dt) override;
  /// Sticks, facing, turn and walk, then the dash.
  void onPhysicsStep(float stepLength) override;

  // ---- Walking (PlayerWalk)
  /// Dash button (and the Dash action): dashes along the facing if the dash has recharged.
  void Dash() { walk_.dash(); }
  void PlayerMove();
  void HandleDash() { walk_.handleDash(); }
  void HandleFootsteps() { walk_.handleFootsteps(); }
  /// Movement stick of the latest physics step; the camera looks ahead along it.
  engine::Vec2 MoveInput() const { return walk_.moveInput(); }
  /// Aim stick of the latest physics step; pulled far enough, it fires.
  engine::Vec2 AimInput() const { return walk_.aimInput(); }
  /// Authoring command: deletes every stored preference.
  void Reset();

  // ---- Vitals (PlayerVitals)
  /// A hit of `damage`, less `disdamage` (never below nothing: a hit does not heal). Restarts the damage
  /// flash even on a dead soldier; otherwise shakes the camera, plays HitSound when the soldier is quiet,
  /// and a hit that takes the last of Health runs Die() once.
  void TakeDamage(int damage) { vitals_.takeDamage(damage); }
  TargetKind targetKind() const override { return TargetKind::Player; }
  void takeHit(const Hit& hit) override { TakeDamage(hit.amount); }
  /// A pickup: adds the coins to this stage's count and at once to the stored "Coins", then the health
  /// (uncapped: the pickup limits it where it wants to).
  void Addamount(int extracoins, int bonusHealth) { vitals_.addAmount(extracoins, bonusHealth); }
  /// Hides the play interface and the body, leaves DiePrefab behind, and two seconds later shows the end
  /// screen and destroys the player's entity. Called by TakeDamage.
  void Die() { vitals_.die(); }

  // ---- Firing (PlayerFiring)
  /// Fires the weapon in hand, then looks after its magazine: an empty one starts a reload, a loaded one
  /// (a switch during a reload) ends it.
  void Shoot() { firing_.shoot(); }
  /// Refills the gun in hand after `reloadTime` scaled seconds, with its reload sound.
  engine::Routine Reload(float reloadTime) { return firing_.reload(reloadTime); }
  /// The knife's stab along the facing.
  void HandleKnife() { firing_.handleKnife(); }
  /// The shotgun's five-pellet fan.
  engine::Routine BulletSpread() { return firing_.bulletSpread(); }
  engine::Routine MuzzleFlasOff() { return firing_.muzzleFlashOff(); }

  // ---- Class choice (PlayerClassChoice)
  /// Class buttons: act only once the stage has paused itself for the choice, and only once. They start
  /// play again, equip the class's ability at once for its full time and bring the play interface back.
  void Reconclass() { classes_.choose(recon); }
  void Breacherclass() { classes_.choose(Breacher); }
  /// Grenade button (and the Grenade action): throws one along the facing if any are left.
  void GrenadeThrow() { classes_.grenadeThrow(); }

 private:
  /// The counters refreshed each physics step.
  void refreshStepTexts();

  AbilityItem* _char = nullptr;
  // Each part keeps its own run-time state: a change to firing cannot reach walking.
  PlayerWalk walk_{*this};
  PlayerFiring firing_{*this};
  PlayerVitals vitals_{*this};
  PlayerClassChoice classes_{*this};
};

}  // namespace game
