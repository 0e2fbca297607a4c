#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/vec2.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "game/combat/hit.h"
#include "game/names.h"
#include "game/player/player_inputs.h"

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
/// Fields marked "firing", "vitals", "classes" or "inventory" belong to the behaviour that arrives with
/// those subsystems; they are declared here with their starting values so that it can fill them.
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

  // ---- Operations
  /// Dash button (and the Dash action): dashes along the facing if the dash has recharged.
  void Dash();
  void PlayerMove();
  void HandleDash();
  void HandleFootsteps();
  /// Movement stick of the latest physics step; the camera looks ahead along it.
  engine::Vec2 MoveInput() const { return moveinput; }
  /// Authoring command: deletes every stored preference.
  void Reset();

  // ---- Vitals
  /// A hit of `damage`, less `disdamage` (never below nothing: a hit does not heal). Restarts the damage
  /// flash even on a dead soldier; otherwise shakes the camera, plays HitSound when the soldier is quiet,
  /// and a hit that takes the last of Health runs Die() once.
  void TakeDamage(int damage);
  TargetKind targetKind() const override { return TargetKind::Player; }
  void takeHit(const Hit& hit) override { TakeDamage(hit.amount); }
  /// A pickup: adds the coins to this stage's count and at once to the stored "Coins", then the health
  /// (uncapped: the pickup limits it where it wants to).
  void Addamount(int extracoins, int bonusHealth);
  /// Hides the play interface and the body, leaves DiePrefab behind, and two seconds later shows the end
  /// screen and destroys the player's entity. Called by TakeDamage.
  void Die();

  /// Fires the weapon in hand, then looks after its magazine: an empty one starts a reload, a loaded one
  /// (a switch during a reload) ends it.
  void Shoot();
  /// Refills the gun in hand after `reloadTime` scaled seconds, with its reload sound.
  engine::Routine Reload(float reloadTime);
  /// The knife's stab along the facing.
  void HandleKnife();
  /// The shotgun's five-pellet fan.
  engine::Routine BulletSpread();
  engine::Routine MuzzleFlasOff();
  /// Class buttons: act only once the stage has paused itself for the choice, and only once. They start
  /// play again, equip the class's ability at once for its full time and bring the play interface back.
  void Reconclass();
  void Breacherclass();
  /// Grenade button (and the Grenade action): throws one along the facing if any are left.
  void GrenadeThrow();

 private:
  void refreshVitals();
  /// One second of play behind the class-choice panel, then the pause that waits for the choice.
  engine::Routine OpenClass();
  void chooseClass(Item* ability);
  engine::Routine DamageEffect1();
  engine::Routine EndScreenPop();
  void refreshStepTexts();
  void showAim(float dt);
  void magazineStep();
  /// The aim stick's pull, 0 to 1.
  float triggerStrength() const;
  void fireOnce(WeaponType type, const Weapon* gun, engine::Entity& muzzle);
  void beamHit(engine::Entity& target, engine::Vec2 point);
  /// What the gun in hand sends out: the bullet template, its speed and the gun's damage.
  GunRound round() const;
  engine::Vec2 up() const;

  std::optional<engine::RayHit> raycastHit;
  engine::Ref<engine::LineRenderer> RaycastLine;
  engine::Vec2 moveinput{};
  engine::Vec2 move_dir{};
  engine::Ref<engine::Body> rb;
  float dashtime = 0;
  float dashcooldown = 0;
  float angle = 0;
  engine::Ref<UiInventory> inventory;
  float rotsmoothspeed = 0;
  engine::Vec2 shootdir{};
  float nextknifefirerate = 0;
  float nextfootsteprate = 0;
  engine::Ref<engine::AudioSource> playeraudio;
  engine::EntityRef AbiltyChanger;
  AbilityItem* _char = nullptr;
  engine::EntityRef muzzleflash;
  engine::Ref<engine::LineRenderer> Lazer;
  engine::Ref<engine::ParticleSystem> particle;
  float LazerDamageRate = 0;
  float nextLazerDamageRate = 0;
  engine::RoutineId reloadRoutine;
  engine::RoutineId damageFlash_;
  // Set by the pause that opens the choice, cleared by the choice: a class button acts only in between.
  bool classChoiceOpen_ = false;
};

}  // namespace game
