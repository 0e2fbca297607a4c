/*
 * Registers the templates for the zombies and for what they leave behind. Three fixed sets of
 * figures describe the kinds, and one builder turns any of them into a body, a look, a health bar
 * and a Zombie component. The mixed templates roll for a kind at each spawn and then use that same
 * builder. Rolls draw from the scene's random source, so adding, removing or reordering one
 * changes what a given seed produces. A zombie names its death template as text, and that template
 * is registered here too.
 */
#include "content/scenes/zombie_templates.h"

#include <string>
#include <vector>

#include "content/scenes/build_parts.h"
#include "content/scenes/enemy_templates.h"
#include "content/scenes/stage_layout.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/body.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "game/enemies/zombie.h"
#include "game/names.h"

namespace content {

namespace {

// The figures of one kind. The kinds below fill it by position, so a field added or moved in the
// middle shifts the values after it.
struct ZombieKind {
  std::vector<const char*> looks;  // one is drawn per zombie
  float lookSize;
  float radius;
  float mass;
  int health;
  float speed;
  int bite;
  float biteRate;
  int coins;
  std::vector<std::string> coinTemplates;
};

// The walker is slow enough to outrun; the runner is not, but folds under a few rounds; the brute takes a
// magazine, bites hard and shoves the crowd aside.
const ZombieKind& walker() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and spawning copies no lists.
  static const ZombieKind kind{{"zombie_1", "zombie_2"},  1.25f, 0.36f, 1, 60, 1.8f, 10, 1, 2,
                               {"Coin", "Coin", "BMCoin"}};
  return kind;
}
const ZombieKind& runner() {
  static const ZombieKind kind{{"zombie_3", "zombie_4"},  1.2f, 0.34f, 0.8f, 40, 3.4f, 8, 0.8f, 2,
                               {"Coin", "Coin", "BMCoin"}};
  return kind;
}
const ZombieKind& brute() {
  static const ZombieKind kind{{"zombie_big"}, 1.9f, 0.6f, 4, 260,
                               1.4f,           25,   1.2f, 3, {"Coin", "CoinStack", "BMCoin"}};
  return kind;
}

// The component comes last because it takes references to the bar's fill and the look child, which
// must exist by then.
void buildZombie(engine::Entity& e, const ZombieKind& kind) {
  engine::Scene& scene = e.scene();
  e.setTag(game::names::kEnemyTag);
  e.setLayer(layers::kEnemy);
  auto& body = e.add<engine::Body>();
  body.setType(engine::BodyType::Dynamic);
  // Turned by the chase itself, straight at the player; the crowd's shoves must not spin it.
  body.setFixedRotation(true);
  // Mass decides who gives way in a shove: the brute's 4 against a walker's 1 or a runner's 0.8.
  body.setMass(kind.mass);
  body.setLinearDamping(6);
  e.add<engine::CircleCollider>().setRadius(kind.radius);

  engine::Entity& look = childAt(e, "Body", {});
  const char* sprite =
      kind.looks[static_cast<size_t>(scene.random().range(0, static_cast<int>(kind.looks.size())))];
  addSprite(look, sprite, {kind.lookSize, kind.lookSize}, 18);

  // Both figures follow the radius, so the bar fits the body: 0.864 and 0.71 for the walker, 1.44
  // and 0.95 for the brute.
  engine::Entity& fill = buildWorldBar(e, kind.radius * 2.4f, kind.radius + 0.35f, 0x7fc24a);

  auto& zombie = e.add<game::Zombie>();
  zombie.Health = kind.health;
  zombie.MoveSpeed = kind.speed;
  zombie.givedamage = kind.bite;
  zombie.givedamgerate = kind.biteRate;
  zombie.damagerate = 0.5f;
  zombie.giveCoins = kind.coins;
  zombie.coinprefab = kind.coinTemplates;
  zombie.DiePrefab = kZombieDeath;
  zombie.Healthfill = fill.get<engine::UiImage>();
  zombie.Look = look.ref();
}

// With the steady rate at zero and looping off, the particles come from the one burst of 14. They
// fade out, since the end colour has an alpha of zero.
engine::ParticleSystem& gore(engine::Entity& e) {
  auto& p = e.add<engine::ParticleSystem>();
  p.looping = false;
  p.duration = 0.3f;
  p.emissionRate = 0;
  p.bursts = {{0, 14}};
  p.shape.kind = engine::ParticleShape::Kind::Circle;
  p.shape.radius = 0.15f;
  p.startLifetime = {0.3f, 0.6f};
  p.startSpeed = {1.5f, 4.5f};
  p.startSize = {0.08f, 0.2f};
  p.drag = 4;
  p.sprite = "blood_drop";
  p.startColor = engine::Color::hex(0x5a7a1c);
  p.endColor = engine::Color::hex(0x2c3a0c, 0);
  p.worldSpace = true;
  p.order = 12;
  return p;
}

// A dark, greenish splat that stays, a spray of gore and the last groan.
void buildZombieDeath(engine::Entity& e) {
  engine::Scene& scene = e.scene();
  e.transform().setRotation(scene.random().range(0.0f, 360.0f));
  auto& splat = e.add<engine::SpriteRenderer>();
  // The upper bound is left out, so this picks splat 1, 2 or 3. The random turn above makes
  // repeats less obvious.
  splat.sprite = "blood_splat_" + std::to_string(scene.random().range(1, 4));
  splat.size = {1.5f, 1.5f};
  // Well below the zombies' 18 and the gore's 12, so the crowd walks over the remains.
  splat.order = -10;
  splat.color = engine::Color::hex(0x9ab070);
  engine::Entity& spray = childAt(e, "Gore", {});
  gore(spray);
  auto& cry = e.add<engine::AudioSource>();
  cry.clip = scene.system<engine::AudioClipLibrary>().get("zombie_death");
  cry.volume = 0.55f;
  cry.playOnAwake = true;
}

}  // namespace

void registerZombieTemplates(engine::TemplateRegistry& templates) {
  templates.add(kZombieWalker, [](engine::Entity& e) { buildZombie(e, walker()); });
  templates.add(kZombieRunner, [](engine::Entity& e) { buildZombie(e, runner()); });
  templates.add(kZombieBrute, [](engine::Entity& e) { buildZombie(e, brute()); });
  templates.add(kZombieMixed, [](engine::Entity& e) {
    // The roll is 0, 1 or 2, so one zombie in three is a runner on average.
    buildZombie(e, e.scene().random().range(0, 3) == 0 ? runner() : walker());
  });
  templates.add(kZombieHorde, [](engine::Entity& e) {
    // Of the 20 equal rolls, 0 to 2 give a brute (15%), 3 to 10 a runner (40%) and 11 to 19 a
    // walker (45%). The tests run from low to high, so each limit is the sum of the shares before
    // it.
    const int roll = e.scene().random().range(0, 20);
    buildZombie(e, roll < 3 ? brute() : roll < 11 ? runner() : walker());
  });
  templates.add(kZombieDeath, buildZombieDeath);
}

}  // namespace content
