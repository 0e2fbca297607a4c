#include "content/session/game_session.h"

#include <optional>

#include "content/art/sprites.h"
#include "content/catalog/catalog.h"
#include "content/catalog/store_table.h"
#include "content/scenes/scene_list.h"
#include "content/session/sound_bank.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/persist/atomic_file.h"
#include "engine/persist/object_string.h"
#include "engine/persist/preferences.h"
#include "engine/render/sprite_library.h"
#include "engine/runtime/report.h"
#include "engine/runtime/scene_loader.h"
#include "engine/runtime/scene_registry.h"
#include "game/services/game_services.h"
#include "game/store/save_database.h"
#include "game/store/save_file.h"

namespace content {

namespace {
// Well inside the half second a kill may cost, with room for the write itself.
constexpr std::chrono::milliseconds kPreferencesWriteDelay{250};
}  // namespace

struct GameSession::State {
  explicit State(const SessionOptions& o)
      : options(o),
        scene(o.seed),
        preferences(o.dataDir.empty() ? std::make_unique<engine::Preferences>()
                                      : std::make_unique<engine::Preferences>(o.dataDir / "preferences")),
        saveFile(o.dataDir.empty() ? game::SaveFile() : game::SaveFile(o.dataDir)) {}

  SessionOptions options;
  engine::Scene scene;
  std::unique_ptr<engine::Preferences> preferences;
  engine::PreferenceValues storedAtStart;
  std::optional<std::string> saveAtStart;
  engine::TemplateRegistry templates;
  engine::SceneRegistry scenes;
  engine::RunReport report;
  Catalog catalog;
  game::SaveDataBase saveData;
  game::SaveFile saveFile;
  std::optional<engine::SpriteLibrary> sprites;
};

GameSession::GameSession(const SessionOptions& options) : state_(std::make_unique<State>(options)) {
  State& s = *state_;
  if (!options.dataDir.empty()) {
    s.preferences->load();
    // A coin picked up in the middle of a fight must not wait for the disk: the file follows soon after,
    // and at once before a scene change and at quit.
    s.preferences->writeInBackground(kPreferencesWriteDelay);
  }
  s.storedAtStart = s.preferences->values();
  installSounds(s.scene, options.sounds ? *options.sounds : *makeSoundBank());
  s.catalog.attachSounds(s.scene.system<engine::AudioClipLibrary>());
  auto& services = s.scene.system<game::GameServices>();
  services.preferences = s.preferences.get();
  services.catalog = &s.catalog;
  // Until the save file is read back, every run starts with the starter equipment.
  s.saveData.itemContainers = {game::ItemContainer(&s.catalog.starterPrimary()),
                               game::ItemContainer(&s.catalog.starterSecondary()),
                               game::ItemContainer(&s.catalog.starterCharacter())};
  services.saveData = &s.saveData;
  services.saveFile = &s.saveFile;
  // A stage started straight from the command line fights with the saved kit too, not only one entered
  // through the menu's store.
  if (!options.dataDir.empty()) {
    const std::vector<game::StoreOffer> offers = storeOffers(s.catalog);
    const game::SaveNames names(offers, &s.catalog);
    // Its text is kept for a recording: a replay elsewhere must fight with this kit, not that machine's.
    const std::optional<std::string> bytes =
        engine::readFile(s.saveFile.path(kStoreVersion), nullptr, nullptr, game::kMaxSaveFileBytes);
    if (game::readSaveInto(s.saveFile, kStoreVersion, names, firstWeapons(s.catalog), s.saveData) ==
        game::SaveFile::ReadResult::kRead) {
      game::applyEquippedSkins(s.saveData, offers);
      std::string text;
      if (bytes && engine::decodeObjectString(*bytes, &text)) s.saveAtStart = std::move(text);
    }
  }
  registerTemplates(s.templates);
  registerScenes(s.scenes, s.catalog);
  s.scene.setTemplates(&s.templates);
  loader().setRegistry(&s.scenes);
  loader().whenLoadBegins = [prefs = s.preferences.get()] { prefs->saveSoon(); };
  loader().beforeActivation = [prefs = s.preferences.get()] { prefs->flush(); };
  registerReportFields(s.report);
}

GameSession::~GameSession() = default;

engine::Scene& GameSession::scene() { return state_->scene; }
engine::SceneLoader& GameSession::loader() { return state_->scene.system<engine::SceneLoader>(); }
engine::Preferences& GameSession::preferences() { return *state_->preferences; }
const engine::PreferenceValues& GameSession::storedAtStart() const { return state_->storedAtStart; }
const std::optional<std::string>& GameSession::saveAtStart() const { return state_->saveAtStart; }
const engine::TemplateRegistry& GameSession::templates() const { return state_->templates; }
const engine::SceneRegistry& GameSession::scenes() const { return state_->scenes; }
engine::RunReport& GameSession::report() { return state_->report; }
const Catalog& GameSession::catalog() const { return state_->catalog; }
uint64_t GameSession::seed() const { return state_->options.seed; }

engine::SpriteLibrary& GameSession::sprites() {
  if (!state_->sprites) {
    state_->sprites.emplace();
    for (GeneratedSprite& g : generateSprites())
      state_->sprites->add(g.id, std::move(g.image), g.pixelsPerUnit, g.pivot);
  }
  return *state_->sprites;
}

int GameSession::start(int sceneIndex) {
  if (loader().loadNow(sceneIndex)) return sceneIndex;
  engine::logWarning("starting scene 0 instead");
  loader().loadNow(0);
  return loader().currentIndex();
}

}  // namespace content
