#pragma once

// The stage fixture (whose soldier's weapon holder has the knife as its first child) with two test guns
// registered as templates and a save database naming them, so that the inventory spawns its guns as in a
// stage.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/entity.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/gun_rig.h"
#include "game/items/item_records.h"
#include "game/items/ui_inventory.h"
#include "game/player/recoil_pattern.h"
#include "game/store/save_database.h"
#include "tests/game/stage_fixture.h"

namespace game::testing {

struct GunTemplate {
  int magazine = 3;
  std::vector<engine::Vec2> recoil{{0, 1}, {0.1f, 1}};
  /// Adds child 3, the beam's line.
  bool beam = false;
  /// Adds child 3, the flame's particles.
  bool flame = false;
  /// Builds the children last first: the gun must work the same through its rig.
  bool reversed = false;
};

class InventoryFixture : public StageFixture {
 public:
  Weapon rifle, pistol;
  AbilityItem hero;
  SaveDataBase save;
  engine::EntityRef holder, knife;
  engine::Ref<UiInventory> inventory;
  engine::Ref<engine::UiImage> abilityFill;
  engine::Ref<engine::Text> ammoText;

  explicit InventoryFixture(GunTemplate rifleGun = {}, GunTemplate pistolGun = {6, {{0, 2}}}) {
    gun(rifle, "rifle", "Gun_Rifle", "rifle_skin", rifleGun, 0.2f, 11);
    gun(pistol, "pistol", "Gun_Pistol", "pistol_skin", pistolGun, 0.5f, 33);
    rifle.realoadTime = 2;
    pistol.realoadTime = 1;
    save.itemContainers = {ItemContainer(&rifle), ItemContainer(&pistol), ItemContainer(&hero)};
    scene.system<GameServices>().saveData = &save;

    holder = mover().WeaponHolder;
    knife = holder.get()->transform().children().front();

    inventory = engine::Ref<UiInventory>(*player.get()->get<UiInventory>());
    abilityFill = extra("ability fill").add<engine::UiImage>();
    ammoText = extra("ammo").add<engine::Text>();
    inv().abilityfill = abilityFill;
    inv().ammoText = ammoText;
  }

  UiInventory& inv() { return *inventory.get(); }
  /// The visual shown for state i (0 knife, 1 first gun, 2 second gun).
  engine::Entity* visual(int i) {
    const auto& children = holder.get()->transform().children();
    return i < static_cast<int>(children.size()) ? children[static_cast<size_t>(i)].get() : nullptr;
  }
  engine::Entity* muzzleOf(int i) {
    for (const engine::EntityRef& c : visual(i)->transform().children())
      if (c.get()->name() == "Bulletpoint") return c.get();
    return nullptr;
  }
  RecoilPattern* patternOf(int i) { return muzzleOf(i)->get<RecoilPattern>(); }
  /// Presses the switch button and lets a frame pass.
  void change(int times = 1) {
    for (int i = 0; i < times; ++i) {
      inv().ChangeWeapon();
      frames(1);
    }
  }

 private:
  void gun(Weapon& w, const char* name, const char* prefab, const char* skin, GunTemplate look, float rate,
           int damage) {
    w.NameofItem = name;
    w.Prefab = prefab;
    w.Skin = skin;
    w.firerate = rate;
    w.givedamage = damage;
    // Long enough to be still sounding a frame later.
    w.weaponsound = engine::AudioClip::make(std::string(name) + " shot", std::vector<float>(88200, 0.1f));
    w.reloadsound = engine::AudioClip::make(std::string(name) + " reload", std::vector<float>(44100, 0.1f));
    templates.add(prefab, [look](engine::Entity& e) {
      engine::Scene& s = e.scene();
      e.add<engine::SpriteRenderer>().sprite = "template sprite";
      auto& rig = e.add<GunRig>();
      auto flash = [&] {
        engine::Entity& f = s.create("MuzzleFlash", {}, 0, e.ref());
        f.add<engine::SpriteRenderer>().sprite = "muzzle_flash";
        rig.flash = f.ref();
      };
      auto muzzle = [&] {
        engine::Entity& m = s.create("Bulletpoint", {}, 0, e.ref());
        m.transform().setLocalPosition({0, 1});
        auto& pattern = m.add<RecoilPattern>();
        pattern.Patterns = look.recoil;
        pattern.originalpos = {0, 1};
        pattern.OriginalClipSize = look.magazine;
        rig.muzzle = m.ref();
      };
      auto part = [&] {
        if (!look.beam && !look.flame) return;
        engine::Entity& p = s.create("Part", {}, 0, e.ref());
        if (look.beam) {
          auto& line = p.add<engine::LineRenderer>();
          line.setEnabled(false);
          rig.beam = line;
        }
        if (look.flame) {
          auto& stream = p.add<engine::ParticleSystem>();
          stream.playOnAwake = false;
          rig.stream = stream;
        }
      };
      auto port = [&] {
        if (look.beam || look.flame) s.create("Port", {}, 0, e.ref());
      };
      if (look.reversed) {
        part();
        port();
        muzzle();
        flash();
      } else {
        flash();
        muzzle();
        port();
        part();
      }
    });
  }
};

}  // namespace game::testing
