/*
 * Runs a scene: it creates and destroys entities, takes their behaviours through create, enable,
 * start and disable, and drives the frame. tick() goes from input through starts, physics steps,
 * frame hooks, late systems and routines to cleanup. A new entity stays in the building state
 * until commit() joins it, and destruction is first marked, then carried out by processDestroys().
 * Since a hook can change almost anything, loops that call hooks hold handles or slot ids and look
 * them up again. Lists may keep dead ids, which lookups skip until compaction.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/state_hash.h"

namespace engine {

namespace detail {
// A default handle has no scene and so reads as null here.
Entity* lookupEntity(const Scene* scene, SlotId id) { return scene ? scene->entityAt(id) : nullptr; }
Behaviour* lookupBehaviour(const Scene* scene, SlotId id) { return scene ? scene->behaviourAt(id) : nullptr; }
}  // namespace detail

namespace {
// A system may make another on first use in the middle of a phase (a button click starting the mixer).
// One made with a lower order goes in before the running one, which must not then be called again.
template <class Systems, class Call>
void eachSystem(Systems& systems, Call&& call) {
  for (size_t i = 0; i < systems.size(); ++i) {
    // The pointer stays good when the vector shifts, since the entries own their systems by
    // pointer. With orders 0 and 20, if the second system adds one of order 10, the running one
    // moves from index 1 to 2; i follows it there, and the new system is first called in the next
    // phase.
    SceneSystem* running = systems[i].system.get();
    call(*running);
    while (systems[i].system.get() != running) ++i;
  }
}
}  // namespace

Scene::Scene(uint64_t seed) : rng_(seed) {}

Scene::~Scene() {
  // Teardown is silent: no onDisable, since whatever a hook would reach (the test, the app) may be gone.
  tearingDown_ = true;
  for (SlotId id : entityOrder_)
    if (Entity* e = entityAt(id)) {
      e->staged_ = false;
      // Children of a root handled earlier are already marked, so destroy returns at once for them
      // and the subtree is queued just once.
      destroy(e->ref());
    }
  // Entities go while the systems still exist, so a behaviour's destructor can still reach them;
  // the systems then go from last to first.
  processDestroys();
  scheduler_.freeAll();
  while (!systems_.empty()) systems_.pop_back();
}

// ---------------------------------------------------------------- entities

Entity& Scene::create(std::string name, Vec2 position, float rotation, EntityRef parent) {
  uint32_t index = entities_.take();
  std::unique_ptr<Entity>& slot = entities_[index];
  slot.reset(new Entity());
  Entity& e = *slot;
  e.scene_ = this;
  e.slot_ = entities_.idOf(index);
  e.name_ = std::move(name);
  e.staged_ = staging_;
  // Serials only grow, so appending a new entity to a list sorted by serial keeps that list in
  // creation order.
  e.serial_ = ++lastSerial_;
  e.transform_.owner_ = &e;
  e.transform_.localPosition_ = position;
  e.transform_.localRotation_ = rotation;
  entityOrder_.push_back(e.slot_);
  // Listed so that runStarts() joins it if nobody commits it sooner. Staged entities are listed by
  // activateStaged() instead.
  if (!staging_) unjoined_.push_back(e.slot_);
  // Parenting comes last because it works through the scene, slot and owner set above.
  if (parent) e.transform_.setParent(parent, true);
  return e;
}

// Appends root and everything below it, level by level, so a parent comes before its children. The
// output doubles as the work queue: the walk begins at the root just pushed, and the size is read
// again as children are added.
void Scene::collectSubtree(Entity& root, std::vector<Entity*>& out) {
  out.push_back(&root);
  for (size_t i = out.size() - 1; i < out.size(); ++i)
    for (const EntityRef& c : out[i]->transform_.children_)
      if (Entity* child = c.get()) out.push_back(child);
}

// Joins a built subtree to the scene. The building flags of the whole subtree are cleared before
// the first hook runs, so a behaviour that a hook adds to a descendant goes live at once instead
// of being missed. Meeting it again in the loop below does no harm, as joinScene and goLive check
// their own flags.
void Scene::commit(Entity& root) {
  std::vector<Entity*> subtree;
  collectSubtree(root, subtree);
  std::vector<EntityRef> refs;
  for (Entity* e : subtree)
    // A staged entity stays building: activateStaged() commits it, and it would never join otherwise.
    if (e->building_ && !e->staged_) {
      e->building_ = false;
      refs.push_back(e->ref());
    }
  // Hooks may destroy or re-parent anything, so each step looks the entity up again.
  for (const EntityRef& ref : refs) {
    Entity* e = ref.get();
    if (!e || !e->activeInHierarchy()) continue;
    for (size_t i = 0; i < e->behaviours_.size(); ++i) {
      Behaviour& b = *e->behaviours_[i];
      joinScene(b);
      // onCreate may have removed this behaviour or shifted the list, so its address is compared
      // with what now stands at index i before it is used again.
      if (Entity* again = ref.get();
          again && i < again->behaviours_.size() && again->behaviours_[i].get() == &b)
        goLive(b);
      e = ref.get();
      if (!e) break;
    }
  }
}

EntityRef Scene::spawn(std::string_view templateName, Vec2 position, float rotation, EntityRef parent) {
  const TemplateRegistry::Builder* builder = templates_ ? templates_->find(templateName) : nullptr;
  if (!builder) {
    logError("no template named \"" + std::string(templateName) + "\"; nothing spawned");
    return {};
  }
  Entity& e = create(std::string(templateName), position, rotation, parent);
  EntityRef ref = e.ref();
  (*builder)(e);
  // The builder may have destroyed the entity or committed it already. During staging the commit
  // is left to activateStaged().
  if (Entity* built = ref.get(); built && !staging_ && built->building_) commit(*built);
  return ref;
}

// Marks the subtree and queues its root. The mark makes activeInHierarchy() false at once, while
// the memory and the handles stay good until processDestroys(). A second call finds the mark and
// does nothing.
void Scene::destroy(EntityRef ref) {
  Entity* e = ref.get();
  if (!e || e->pendingDestroy_) return;
  std::vector<Entity*> subtree;
  collectSubtree(*e, subtree);
  for (Entity* s : subtree) s->pendingDestroy_ = true;
  pendingDestroys_.push_back(ref);
}

void Scene::destroy(EntityRef ref, float delaySeconds) {
  // Written as a negation so that a NaN delay also destroys without waiting.
  if (!(delaySeconds > 0)) return destroy(ref);
  if (ref) delayDestroy({ref, {}, clock_.gameTimePrecise() + delaySeconds, 0});
}

void Scene::destroy(Behaviour& b) {
  if (b.pendingRemoval_) return;
  b.pendingRemoval_ = true;
  pendingRemovals_.push_back(b.slot_);
}

void Scene::destroy(Behaviour& b, float delaySeconds) {
  if (!(delaySeconds > 0)) return destroy(b);
  delayDestroy({{}, b.slot_, clock_.gameTimePrecise() + delaySeconds, 0});
}

void Scene::delayDestroy(DelayedDestroy d) {
  // The running number records the order of asking, which runCleanup() restores among entries that
  // fall due together.
  d.asked = ++destroysAsked_;
  delayedDestroys_.push_back(d);
  std::push_heap(delayedDestroys_.begin(), delayedDestroys_.end(), dueLater);
}

// Hands over the ids noted since the last call. The swap gives the caller's emptied buffer to the
// scene, so both keep their capacity, and the new epoch makes earlier notes stale so that an
// entity can be noted again.
void Scene::takeMovedEntities(std::vector<SlotId>& out) {
  out.clear();
  out.swap(moved_);
  if (++movedEpoch_ != 0) return;
  // Wrapped (after billions of calls): old notes could match the new epochs, so clear them all.
  for (uint32_t i = 0; i < entities_.size(); ++i)
    if (Entity* e = entities_[i].get()) e->transform_.movedNote_ = 0;
  // Starts at 1, because 0 is what the cleared notes hold.
  movedEpoch_ = 1;
}

Entity* Scene::entityAt(SlotId id) const {
  const std::unique_ptr<Entity>* slot = entities_.find(id);
  return slot ? slot->get() : nullptr;
}

Behaviour* Scene::behaviourAt(SlotId id) const {
  Behaviour* const* slot = behaviours_.find(id);
  return slot ? *slot : nullptr;
}

// Counts entities still waiting for destruction, but not staged ones.
size_t Scene::entityCount() const {
  size_t n = 0;
  for (uint32_t i = 0; i < entities_.size(); ++i)
    if (const Entity* e = entities_[i].get(); e && !e->staged_) ++n;
  return n;
}

void Scene::attachBehaviour(Entity& entity, std::unique_ptr<Behaviour> owned, uint32_t hooks) {
  uint32_t index = behaviours_.take();
  Behaviour& b = *owned;
  behaviours_[index] = &b;
  b.entity_ = &entity;
  b.slot_ = behaviours_.idOf(index);
  b.hooks_ = hooks;
  // Type keys index byType_ directly, so the table grows to hold the largest key seen.
  if (b.typeKey_ >= byType_.size()) byType_.resize(b.typeKey_ + 1);
  std::vector<TypeEntry>& ofType = byType_[b.typeKey_];
  TypeEntry entry{entity.serial_, ++lastAttach_, b.slot_};
  // Almost always the newest entity; one attached to an older entity goes to its place in creation order.
  if (ofType.empty() || ofType.back().serial <= entry.serial) {
    ofType.push_back(entry);
  } else {
    // upper_bound places the entry after those of equal serial, which keeps attachment order
    // within one entity. With serials 3, 5, 9, a further behaviour on entity 5 goes between 5 and
    // 9.
    auto at = std::upper_bound(ofType.begin(), ofType.end(), entry.serial,
                               [](uint64_t serial, const TypeEntry& e) { return serial < e.serial; });
    ofType.insert(at, entry);
  }
  entity.behaviours_.push_back(std::move(owned));
  // While the entity is being built, nothing runs here; commit() does these two steps later.
  if (!entity.building_ && entity.activeInHierarchy()) {
    Ref<Behaviour> ref(b);
    joinScene(b);
    if (ref) goLive(b);
  }
}

// ---------------------------------------------------------------- lifecycle

void Scene::joinScene(Behaviour& b) {
  if (b.created_) return;
  // Set before onCreate, so that a hook which toggles its own behaviour does not get created
  // twice. The list entries stay while the behaviour is disabled, and the runners check its state
  // at each call.
  b.created_ = true;
  if (b.hooks_ & kHookFrame) frameList_.push_back(b.slot_);
  if (b.hooks_ & kHookPhysicsStep) stepList_.push_back(b.slot_);
  if (b.hooks_ & kHookCreate) b.onCreate();
}

// Makes a created behaviour live if it is active and enabled. A start is queued even when it has
// just a frame or step hook, because runFrame() and runPhysicsStep() require started_. That flag
// is not reset here, so enabling it again later runs onEnable but not onStart.
void Scene::goLive(Behaviour& b) {
  if (b.live_ || !b.created_ || !b.isActiveAndEnabled()) return;
  b.live_ = true;
  Ref<Behaviour> ref(b);
  if (b.hooks_ & kHookEnable) b.onEnable();
  // onEnable may have removed the behaviour, so the handle is asked before the object is touched.
  if (!ref || b.started_) return;
  if (b.hooks_ & (kHookStart | kHookFrame | kHookPhysicsStep)) {
    startQueue_.push_back(b.slot_);
  } else {
    b.started_ = true;
  }
}

void Scene::goDormant(Behaviour& b) {
  if (!b.live_) {
    stopRoutinesOf(b);  // started by its creation hook, which then disabled it
    return;
  }
  // Cleared before onDisable, so a nested disable takes the early path above and the hook is not
  // run twice.
  b.live_ = false;
  if ((b.hooks_ & kHookDisable) && !tearingDown_) b.onDisable();
  stopRoutinesOf(b);
}

// Runs the hooks after root's flag has changed. wasActive must be the state from before the
// change; if an inactive ancestor keeps both states false, nothing happens.
void Scene::applyActivation(Entity& root, bool wasActive) {
  bool nowActive = root.activeInHierarchy();
  if (nowActive == wasActive) return;
  // Only the part of the subtree whose own flags are all on changes state with the root.
  std::vector<EntityRef> affected;
  std::vector<Entity*> stack{&root};
  while (!stack.empty()) {
    Entity* e = stack.back();
    stack.pop_back();
    if (e != &root && !e->activeSelf_) continue;
    // An entity still being built gets no hooks here, since commit() looks at its active state
    // later.
    if (!e->building_) affected.push_back(e->ref());
    auto& children = e->transform_.children_;
    // Pushed in reverse so that the stack gives them back in list order: with children A and B, A
    // and its subtree are handled before B.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (Entity* c = it->get()) stack.push_back(c);
  }
  for (const EntityRef& ref : affected) {
    for (size_t i = 0;; ++i) {
      Entity* e = ref.get();
      if (!e || i >= e->behaviours_.size()) break;
      Behaviour& b = *e->behaviours_[i];
      if (nowActive) {
        // An earlier hook may have switched the entity off again, in which case the rest of its
        // behaviours must not go live.
        if (!e->activeInHierarchy()) break;
        Ref<Behaviour> bref(b);
        joinScene(b);
        if (bref) goLive(b);
      } else {
        goDormant(b);
      }
    }
  }
}

// Expects enabled_ to hold the new value already. Before the entity has joined, the flag alone is
// enough, because goLive checks it at commit.
void Scene::enableChanged(Behaviour& b) {
  if (b.entity_->building_) return;
  if (b.enabled_) {
    if (!b.entity_->activeInHierarchy()) return;
    Ref<Behaviour> ref(b);
    joinScene(b);
    if (ref) goLive(b);
  } else {
    goDormant(b);
  }
}

// ---------------------------------------------------------------- finding

bool Scene::visibleToFinds(const Entity& e, bool includeInactive) const {
  // Staged and dying entities stay hidden even when inactive ones are asked for.
  if (e.staged_ || e.pendingDestroy_) return false;
  return includeInactive || e.activeInHierarchy();
}

// Visits in creation order until visit returns false. The count is fixed at the start, so entities
// the visitor creates are not visited, and the second bound covers a list that has shrunk.
void Scene::forEachEntity(bool includeInactive, const std::function<bool(Entity&)>& visit) const {
  size_t n = entityOrder_.size();
  for (size_t i = 0; i < n && i < entityOrder_.size(); ++i) {
    Entity* e = entityAt(entityOrder_[i]);
    if (e && visibleToFinds(*e, includeInactive) && !visit(*e)) return;
  }
}

EntityRef Scene::findWithTag(std::string_view tag, bool includeInactive) const {
  if (const std::vector<TagEntry>* list = tagList(tag)) {
    for (const TagEntry& entry : *list)
      if (tagEntryHolds(entry, tag)) {
        // Not null, since tagEntryHolds has just looked the same id up.
        Entity* e = entityAt(entry.entity);
        if (visibleToFinds(*e, includeInactive)) return e->ref();
      }
    return {};
  }
  EntityRef found;
  forEachEntity(includeInactive, [&](Entity& e) {
    if (e.tag_ != tag) return true;
    found = e.ref();
    return false;
  });
  return found;
}

std::vector<EntityRef> Scene::findAllWithTag(std::string_view tag, bool includeInactive) const {
  std::vector<EntityRef> out;
  if (const std::vector<TagEntry>* list = tagList(tag)) {
    for (const TagEntry& entry : *list)
      if (tagEntryHolds(entry, tag)) {
        Entity* e = entityAt(entry.entity);
        if (visibleToFinds(*e, includeInactive)) out.push_back(e->ref());
      }
    return out;
  }
  forEachEntity(includeInactive, [&](Entity& e) {
    if (e.tag_ == tag) out.push_back(e.ref());
    return true;
  });
  return out;
}

// ---------------------------------------------------------------- indexes by type and tag

const Behaviour* Scene::sampleOfType(uint32_t key) const {
  if (key >= byType_.size()) return nullptr;
  for (const TypeEntry& entry : byType_[key])
    if (const Behaviour* b = behaviourAt(entry.behaviour)) return b;
  return nullptr;
}

void Scene::collectIndexed(const std::vector<uint32_t>& keys, bool includeInactive, bool firstOnly,
                           std::vector<Behaviour*>& out) const {
  auto wanted = [&](const TypeEntry& entry) -> Behaviour* {
    Behaviour* b = behaviourAt(entry.behaviour);
    return b && !b->pendingRemoval_ && visibleToFinds(*b->entity_, includeInactive) ? b : nullptr;
  };
  // One class needs no sorting, as its list is already in creation order.
  if (keys.size() == 1) {
    if (keys[0] >= byType_.size()) return;
    for (const TypeEntry& entry : byType_[keys[0]])
      if (Behaviour* b = wanted(entry)) {
        out.push_back(b);
        if (firstOnly) return;
      }
    return;
  }
  // Several classes match (a base class asked for): merge their lists back into creation order.
  std::vector<const TypeEntry*> merged;
  for (uint32_t key : keys)
    for (const TypeEntry& entry : byType_[key])
      if (wanted(entry)) merged.push_back(&entry);
  // Serial decides first, then order of attachment: entries (serial 3, attached 9), (7, 4), (7,
  // 12) stand in this order, though the first was attached after the second.
  auto earlier = [](const TypeEntry* a, const TypeEntry* b) {
    return a->serial != b->serial ? a->serial < b->serial : a->attached < b->attached;
  };
  if (firstOnly) {
    // The earliest alone; no list to sort or cut down.
    auto first = std::min_element(merged.begin(), merged.end(), earlier);
    if (first != merged.end()) out.push_back(behaviourAt((*first)->behaviour));
    return;
  }
  std::sort(merged.begin(), merged.end(), earlier);
  for (const TypeEntry* entry : merged) out.push_back(behaviourAt(entry->behaviour));
}

// Adds an entry under the new tag and leaves the old one in place, dead because its stamp no
// longer matches. An entity tagged a, b, then a again has entries under a with stamps 1 and 3;
// only stamp 3 holds, so it is found once.
void Scene::indexTag(Entity& e) {
  ++deadListEntries_;  // its entry under the old tag
  if (e.tag_.empty()) return;
  auto list = byTag_.find(std::string_view(e.tag_));
  if (list == byTag_.end()) list = byTag_.emplace(e.tag_, std::vector<TagEntry>{}).first;
  TagEntry entry{e.serial_, e.tagStamp_, e.slot_};
  std::vector<TagEntry>& tagged = list->second;
  if (tagged.empty() || tagged.back().serial <= entry.serial) {
    tagged.push_back(entry);
  } else {
    auto at = std::upper_bound(tagged.begin(), tagged.end(), entry.serial,
                               [](uint64_t serial, const TagEntry& t) { return serial < t.serial; });
    tagged.insert(at, entry);
  }
}

const std::vector<Scene::TagEntry>* Scene::tagList(std::string_view tag) const {
  // Untagged entities are not listed: asking for the empty tag walks the scene.
  if (tag.empty()) return nullptr;
  // A tag nobody has used gives this shared empty list rather than null, because null tells the
  // finders to walk the scene.
  static const std::vector<TagEntry> none;
  auto list = byTag_.find(tag);
  return list == byTag_.end() ? &none : &list->second;
}

bool Scene::tagEntryHolds(const TagEntry& entry, std::string_view tag) const {
  const Entity* e = entityAt(entry.entity);
  return e && e->tagStamp_ == entry.stamp && e->tag_ == tag;
}

// Drops entries that the finders would skip anyway, keeping the order of the rest. Emptied type
// lists stay, since type keys are positions in byType_.
void Scene::compactIndexes() {
  for (std::vector<TypeEntry>& ofType : byType_)
    std::erase_if(ofType, [&](const TypeEntry& entry) { return behaviourAt(entry.behaviour) == nullptr; });
  for (auto& [tag, tagged] : byTag_) {
    const std::string_view name = tag;  // clang 14 cannot capture a structured binding
    std::erase_if(tagged, [&](const TagEntry& entry) { return !tagEntryHolds(entry, name); });
  }
}

// Names have no index, so this walks the scene and returns the first match in creation order.
EntityRef Scene::findByName(std::string_view name, bool includeInactive) const {
  EntityRef found;
  forEachEntity(includeInactive, [&](Entity& e) {
    if (e.name_ != name) return true;
    found = e.ref();
    return false;
  });
  return found;
}

// ---------------------------------------------------------------- systems

void Scene::addSystem(const void* key, std::unique_ptr<SceneSystem> system) {
  int order = system->order();
  // Goes before the first system of higher order, so systems of equal order keep the order they
  // were added in.
  auto it = std::find_if(systems_.begin(), systems_.end(),
                         [&](const SystemEntry& s) { return s.system->order() > order; });
  systems_.insert(it, SystemEntry{key, std::move(system)});
}

// ---------------------------------------------------------------- the frame

void Scene::tick(float unscaledDt) {
  clock_.beginFrame(unscaledDt);
  eachSystem(systems_, [&](SceneSystem& s) { s.onInput(*this); });
  // The interface has had its pointers; nothing behind a covering overlay hears a key or a stick.
  if (clock_.held()) input_.keepOnlyMenuInput();
  // Both steps and frames require started_, so starts come first. A behaviour that goes live
  // before this point can get onStart and onFrame in the same tick; one spawned during a step or
  // frame waits for the next tick.
  runStarts();
  while (clock_.takeStep()) runPhysicsStep(clock_.stepLength());
  runFrame(clock_.dt());
  eachSystem(systems_, [&](SceneSystem& s) { s.onLateFrame(*this, clock_.dt()); });
  runRoutines();
  runCleanup();
  eachSystem(systems_, [&](SceneSystem& s) { s.onEndFrame(*this); });
  input_.endFrame();
}

void Scene::runStarts() {
  // Entities created outside a template or a load join the scene here at the latest, in creation order.
  // Only those not yet joined are listed, so a frame does not walk the whole scene for them.
  if (!unjoinedSorted_) {
    // Dead ids must go before the sort, whose comparison reads through the looked-up entity.
    std::erase_if(unjoined_, [&](SlotId id) { return entityAt(id) == nullptr; });
    std::stable_sort(unjoined_.begin(), unjoined_.end(),
                     [&](SlotId a, SlotId b) { return entityAt(a)->serial_ < entityAt(b)->serial_; });
    unjoinedSorted_ = true;
  }
  // The size is read on each round, so entities created by the hooks of a commit join in this same
  // pass.
  for (size_t i = 0; i < unjoined_.size(); ++i) {
    Entity* e = entityAt(unjoined_[i]);
    if (!e || !e->building_ || e->staged_) continue;
    Entity* parent = e->transform_.parentEntity_;
    // The parent's commit takes in its whole subtree, so joining the child alone would run its
    // hooks before the parent's.
    if (parent && parent->building_) continue;
    commit(*e);
  }
  std::erase_if(unjoined_, [&](SlotId id) {
    Entity* e = entityAt(id);
    return !e || !e->building_;
  });
  std::vector<SlotId> queue;
  // Swapped out so that starts queued by these hooks wait for the next tick and do not disturb the
  // walk. An entry skipped for being disabled is dropped; goLive queues it again when it is
  // enabled.
  queue.swap(startQueue_);
  for (SlotId id : queue) {
    Behaviour* b = behaviourAt(id);
    if (!b || b->started_ || !b->live_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    if (b->hooks_ & kHookStart) b->onStart();
  }
}

void Scene::runPhysicsStep(float stepLength) {
  // Fixed before the walk: behaviours that join during it are appended past n and get their first
  // step later.
  size_t n = stepList_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviourAt(stepList_[i]);
    if (b && b->started_ && b->live_ && b->isActiveAndEnabled()) b->onPhysicsStep(stepLength);
  }
  eachSystem(systems_, [&](SceneSystem& s) { s.onStepWorld(*this, stepLength); });
  // Done after each step, so what one step destroyed is gone before the next one runs.
  processDestroys();
}

void Scene::runFrame(float dt) {
  size_t n = frameList_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviourAt(frameList_[i]);
    if (b && b->started_ && b->live_ && b->isActiveAndEnabled()) b->onFrame(dt);
  }
}

void Scene::runRoutines() { scheduler_.run(); }

void Scene::runCleanup() {
  processDestroys();
  double now = clock_.gameTimePrecise();
  // Everything due, taken off the heap and then put back in the order it was asked in.
  dueDestroys_.clear();
  // The tolerance lets an entry due a hair after now count as due, so rounding in the summed time
  // does not cost it another frame.
  while (!delayedDestroys_.empty() && !(now + Scheduler::kTimeTolerance < delayedDestroys_.front().at)) {
    std::pop_heap(delayedDestroys_.begin(), delayedDestroys_.end(), dueLater);
    dueDestroys_.push_back(delayedDestroys_.back());
    delayedDestroys_.pop_back();
  }
  // If A was asked first for time 2.0 and B later for 1.9, and one long frame passes both, A is
  // still destroyed first.
  std::sort(dueDestroys_.begin(), dueDestroys_.end(),
            [](const DelayedDestroy& x, const DelayedDestroy& y) { return x.asked < y.asked; });
  for (const DelayedDestroy& d : dueDestroys_) {
    // Generation 0 is the null slot, which marks an entry that names an entity instead of a
    // behaviour.
    if (d.behaviour.generation != 0) {
      if (Behaviour* b = behaviourAt(d.behaviour)) destroy(*b);
    } else {
      destroy(d.entity);
    }
  }
  processDestroys();
  compactLists();
}

// Each queue is swapped out before it is worked through, because onDisable may ask for more
// destruction. The loop goes on until both are empty, so such requests are met in the same call;
// ids that have died meanwhile look up as null.
void Scene::processDestroys() {
  while (!pendingDestroys_.empty() || !pendingRemovals_.empty()) {
    std::vector<SlotId> removals;
    removals.swap(pendingRemovals_);
    for (SlotId id : removals)
      if (Behaviour* b = behaviourAt(id)) removeBehaviourNow(*b);
    std::vector<EntityRef> destroys;
    destroys.swap(pendingDestroys_);
    for (const EntityRef& ref : destroys)
      if (Entity* e = ref.get()) destroyNow(*e);
  }
}

void Scene::destroyNow(Entity& root) {
  std::vector<Entity*> subtree;
  collectSubtree(root, subtree);
  std::vector<EntityRef> refs;
  for (Entity* e : subtree) refs.push_back(e->ref());
  // Everything goes dormant first, so onDisable still sees its siblings and children.
  for (const EntityRef& ref : refs)
    for (size_t i = 0;; ++i) {
      Entity* e = ref.get();
      if (!e || i >= e->behaviours_.size()) break;
      goDormant(*e->behaviours_[i]);
    }
  // The reverse of level order takes children before their parents.
  for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
    Entity* e = it->get();
    if (!e) continue;
    while (!e->behaviours_.empty()) removeBehaviourNow(*e->behaviours_.back());
    if (Entity* parent = e->transform_.parent_.get()) {
      auto& siblings = parent->transform_.children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), *it), siblings.end());
    }
    for (const EntityRef& c : e->transform_.children_)
      if (Entity* child = c.get()) {  // reparented away mid-destroy
        child->transform_.parent_ = {};
        child->transform_.parentEntity_ = nullptr;
        child->transform_.forgetWorld();
        child->refreshChainActive();
      }
    std::unique_ptr<Entity>& slot = entities_[e->slot_.index];
    entities_.release(e->slot_.index);
    // Moved out of the slot first, so a lookup gives null by the time the entity is deleted at the
    // end of this round.
    std::unique_ptr<Entity> dying = std::move(slot);
    ++deadListEntries_;
  }
}

void Scene::removeBehaviourNow(Behaviour& b) {
  // Runs onDisable while the behaviour can still be looked up. Its place in the entity's list is
  // searched for afterwards, since the hook may have changed that list.
  goDormant(b);
  stopRoutinesOf(b);
  cancelCallsOf(b);
  Entity& e = *b.entity_;
  behaviours_[b.slot_.index] = nullptr;
  behaviours_.release(b.slot_.index);
  ++deadListEntries_;
  auto it = std::find_if(e.behaviours_.begin(), e.behaviours_.end(),
                         [&](const std::unique_ptr<Behaviour>& p) { return p.get() == &b; });
  assert(it != e.behaviours_.end());
  // Kept alive until the function returns, so its destructor runs when the slot and the list no
  // longer show it.
  std::unique_ptr<Behaviour> dying = std::move(*it);
  e.behaviours_.erase(it);
}

void Scene::compactLists() {
  // Sweeping costs a pass over the lists, so it waits for 256 counted entries; with 255 nothing is
  // swept.
  if (deadListEntries_ < 256) return;
  deadListEntries_ = 0;
  auto deadBehaviour = [&](SlotId id) { return behaviourAt(id) == nullptr; };
  std::erase_if(frameList_, deadBehaviour);
  std::erase_if(stepList_, deadBehaviour);
  std::erase_if(entityOrder_, [&](SlotId id) { return entityAt(id) == nullptr; });
  compactIndexes();
}

// ---------------------------------------------------------------- dispatch

namespace {
template <class Fn>
void deliver(Entity& to, uint32_t hook, Fn&& fn) {
  // The union can hold bits of removed behaviours, so it serves as a quick refusal and each
  // behaviour's own bits are checked below.
  if (!(to.hookBitsOfBehaviours() & hook) || to.isBeingDestroyed() || !to.activeInHierarchy()) return;
  EntityRef ref = to.ref();
  for (size_t i = 0;; ++i) {
    // Looked up on each round because the previous hook may have destroyed the entity or changed
    // its list.
    Entity* e = ref.get();
    if (!e || e->isBeingDestroyed() || i >= e->behaviours().size()) return;
    Behaviour& b = *e->behaviours()[i];
    if ((b.hookBits() & hook) && b.isActiveAndEnabled()) fn(b);
  }
}
}  // namespace

void Scene::sendContactBegin(Entity& to, const Contact& contact) {
  deliver(to, kHookContactBegin, [&](Behaviour& b) { b.onContactBegin(contact); });
}
void Scene::sendContactStay(Entity& to, const Contact& contact) {
  deliver(to, kHookContactStay, [&](Behaviour& b) { b.onContactStay(contact); });
}
void Scene::sendTriggerEnter(Entity& to, Collider& other) {
  deliver(to, kHookTriggerEnter, [&](Behaviour& b) { b.onTriggerEnter(other); });
}
void Scene::sendParticleHit(Entity& to, EntityRef source) {
  deliver(to, kHookParticleHit, [&](Behaviour& b) { b.onParticleHit(source); });
}

// Goes by slot, not by creation order, and reaches disabled behaviours too, as long as they were
// created.
void Scene::quit() {
  for (uint32_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]; b && (b->hooks_ & kHookQuit) && b->created_) b->onQuit();
}

// ---------------------------------------------------------------- loading

void Scene::activateStaged() {
  // Cleared first, so entities that hooks create from here on are ordinary ones.
  staging_ = false;
  for (SlotId id : entityOrder_) {
    Entity* e = entityAt(id);
    if (!e || e->staged_ || e->transform_.parent()) continue;
    // Asked of roots alone: a child's own keepAcrossScenes does not save it from a dying root.
    // destroy() just marks and queues, so the walk over entityOrder_ is not disturbed.
    if (!e->keepAcrossScenes) destroy(e->ref());
  }
  processDestroys();
  // Waits of what survives were measured on the old scene's clock.
  double elapsed = clock_.gameTimePrecise();
  scheduler_.shiftSceneTime(elapsed);
  // With the old clock at 100, a destruction due at 103 becomes due at 3 on the clock that
  // restarts from 0, so the remaining wait is the same.
  for (DelayedDestroy& d : delayedDestroys_) d.at -= elapsed;
  // Rounding may have brought two moments together: the order of the asking decides between them now.
  std::make_heap(delayedDestroys_.begin(), delayedDestroys_.end(), dueLater);
  clock_.resetSceneTime();

  std::vector<EntityRef> staged;
  for (SlotId id : entityOrder_)
    if (Entity* e = entityAt(id); e && e->staged_) {
      // Cleared on all staged entities before the first commit, so hooks already find the whole
      // new scene.
      e->staged_ = false;
      staged.push_back(e->ref());
      unjoined_.push_back(id);
      // These were created earlier but are appended now, so the list may be out of creation order
      // until runStarts() sorts it.
      unjoinedSorted_ = false;
    }
  for (const EntityRef& ref : staged)
    if (Entity* e = ref.get();
        e && e->building_ && !(e->transform_.parent() && e->transform_.parent()->building_))
      commit(*e);
  // By now creation and enable hooks have run, while the starts they queued wait for the next
  // tick.
  eachSystem(systems_, [&](SceneSystem& s) { s.onSceneActivated(*this); });
}

// Throws away a load that was not activated. Its behaviours never went live, so goDormant calls no
// onDisable for them.
void Scene::discardStaged() {
  staging_ = false;
  for (SlotId id : entityOrder_)
    if (Entity* e = entityAt(id); e && e->staged_ && !e->transform_.parent()) destroy(e->ref());
  processDestroys();
}

// ---------------------------------------------------------------- hashing

uint64_t Scene::stateHash() const {
  // The result depends on the order of adding: entities go in creation order, inactive ones
  // included, and behaviours without state are left out.
  StateHasher h;
  h.add(clock_.gameTimePrecise());
  h.add(clock_.timeScale());
  h.add(rng_.state());
  forEachEntity(true, [&](Entity& e) {
    h.add(e.name_);
    h.add(e.tag_);
    h.add(e.activeSelf_);
    h.add(e.transform_.localPosition_);
    h.add(e.transform_.localRotation_);
    h.add(e.transform_.localScale_);
    for (auto& b : e.behaviours_) {
      if (!b->holdsState()) continue;
      h.add(b->enabled_);
      b->addToStateHash(h);
    }
    return true;
  });
  return h.value();
}

// ---------------------------------------------------------------- routines

RoutineId Scene::startRoutine(Behaviour& owner, Routine routine) {
  // On each refusal the Routine parameter destroys its coroutine frame, which is still suspended
  // before its first line, and the caller gets a null id.
  if (!routine.valid()) return {};
  // A creation hook may start sequences: its behaviour is active and enabled but not live until onEnable.
  bool canRun = owner.live_ || (owner.created_ && owner.isActiveAndEnabled());
  if (!canRun || owner.entity_->pendingDestroy_) {
    // An inactive or dying behaviour cannot run sequences; the routine is dropped.
    return {};
  }
  return scheduler_.start(owner, std::move(routine));
}

void Scene::stopRoutine(RoutineId id) { scheduler_.stop(id); }
void Scene::stopRoutinesOf(Behaviour& owner) { scheduler_.stopAllOf(owner); }
bool Scene::isRunning(RoutineId id) const { return scheduler_.isRunning(id); }
void Scene::scheduleCall(Behaviour& owner, float seconds, std::function<void()> call) {
  scheduler_.schedule(owner, seconds, std::move(call));
}
// Called on removal. goDormant stops routines but leaves scheduled calls in place.
void Scene::cancelCallsOf(Behaviour& owner) { scheduler_.cancelCallsOf(owner); }

}  // namespace engine
