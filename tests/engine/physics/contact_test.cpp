/*
 * Runs small scenes step by step and checks which contact events each side hears, in what order
 * and with what geometry. Listeners on the entities write what they hear into one shared journal,
 * which the tests read back by name, kind or frame; since a frame is one physics step, lines with
 * the same frame number come from the same step. Start distances and speeds are chosen so that the
 * touch falls well inside the steps run. Other behaviours push, destroy or create entities from
 * inside their hooks, to show how a step carries on around such changes.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_scene.h"

namespace engine {
namespace {

using test::Heard;
using test::Journal;
using test::lines;
using test::linesOfFrame;
using test::makeBall;
using test::makeJournal;
using test::makeWall;
using test::runSteps;
using Lines = std::vector<std::string>;

// Leans on its body every step, as a player holding a direction does.
class Pusher : public Behaviour {
 public:
  // Starts at zero, so a Pusher has no effect until a test sets this.
  Vec2 force{};
  void onPhysicsStep(float) override { entity().get<Body>()->addForce(force); }
};

// Scans in hearing order, so the earliest match wins, and gives null when nothing matches. The
// pointer leads into the journal's own vector: a later step that writes a line, or a clear, can
// leave it dangling, so read it before either.
const Heard* firstHeard(const std::vector<Heard>& heard, const std::string& listener,
                        const std::string& kind) {
  for (const Heard& h : heard)
    if (h.listener == listener && h.kind == kind) return &h;
  return nullptr;
}

TEST(Contacts, BeginThenStayReachBothSidesWithTheirOwnNormals) {
  Scene scene;
  Journal journal = makeJournal();
  Entity& wall = makeWall(scene, "Wall", {3, 0}, {1, 4});
  wall.add<test::Listener>(journal);
  Entity& ball = makeBall(scene, "Ball", {0, 0});
  ball.add<test::Listener>(journal);
  ball.get<Body>()->setVelocity({5, 0});

  // The ball's edge starts at 0.5 and the wall's near face is at 3 - 0.5 = 2.5. At 5 * 0.02 = 0.1
  // a step the gap of 2 closes in about 20 steps, which leaves some 20 for the stays.
  runSteps(scene, 40);
  const Heard* wallBegin = firstHeard(*journal, "Wall", "begin");
  ASSERT_NE(wallBegin, nullptr);
  uint64_t touched = wallBegin->frame;
  // The wall was made first, so its side hears first; stays follow on every later step of the touch.
  EXPECT_EQ(linesOfFrame(*journal, touched), (Lines{"Wall begin Ball", "Ball begin Wall"}));
  // The end is inclusive because frameCount still names the last step run, so that step's stays
  // are checked too.
  for (uint64_t frame = touched + 1; frame <= scene.clock().frameCount(); ++frame)
    EXPECT_EQ(linesOfFrame(*journal, frame), (Lines{"Wall stay Ball", "Ball stay Wall"}))
        << "frame " << frame;

  const Heard& ballBegin = *firstHeard(*journal, "Ball", "begin");
  EXPECT_NEAR(ballBegin.normal.x, 1, 1e-4f);  // from the ball towards the wall
  EXPECT_NEAR(ballBegin.normal.y, 0, 1e-4f);
  EXPECT_NEAR(wallBegin->normal.x, -1, 1e-4f);
  EXPECT_NEAR(ballBegin.point.x, 2.5f, 0.02f);
  EXPECT_NEAR(ballBegin.point.y, 0, 1e-3f);
  EXPECT_NEAR(ballBegin.relativeVelocity.x, -5, 0.1f);  // the wall, seen from the ball, comes at it
  EXPECT_NEAR(wallBegin->relativeVelocity.x, 5, 0.1f);
  EXPECT_EQ(ballBegin.ownCollider, "Ball");
  EXPECT_EQ(wallBegin->ownCollider, "Wall");

  // Pulled away the touch ends; coming back is a new one.
  ball.get<Body>()->setVelocity({-5, 0});
  // Ten steps carry the ball about 1 unit clear, and whatever is heard while it leaves is thrown
  // away; the next ten must then be silent.
  runSteps(scene, 10);
  journal->clear();
  runSteps(scene, 10);
  EXPECT_TRUE(journal->empty());
  ball.get<Body>()->setVelocity({5, 0});
  // The ball is now about 2 units off the wall and needs about 20 of these steps to reach it. The
  // journal was cleared, so the count of 1 below is the new touch alone.
  runSteps(scene, 30);
  EXPECT_EQ(test::countHeard(*journal, "Ball", "begin", "Wall"), 1);
}

// Hears touches for whom they are with only; the world may then leave out where and how fast they touch.
class WhoListener : public test::Listener {
 public:
  using test::Listener::Listener;
  // Belongs to the type and not to an object, which is why the test needs a second listener class.
  // The inherited hooks still write each touch they hear.
  static constexpr bool kReadsContactGeometry = false;
};

TEST(Contacts, TheGeometryOfATouchIsWorkedOutOnlyWhenSomeListenerReadsIt) {
  struct Case {
    const char* what;
    bool wallReads, ballReads;
    bool geometry;
  };
  // Both sides reading is left out here, as the test above covers it with two plain Listeners.
  for (const Case& c :
       {Case{"neither side reads it", false, false, false}, Case{"the wall reads it", true, false, true},
        Case{"the ball reads it", false, true, true}}) {
    Scene scene;
    Journal journal = makeJournal();
    Entity& wall = makeWall(scene, "Wall", {3, 0}, {1, 4});
    Entity& ball = makeBall(scene, "Ball", {0, 0});
    for (auto [e, reads] : {std::pair{&wall, c.wallReads}, std::pair{&ball, c.ballReads}}) {
      if (reads) {
        e->add<test::Listener>(journal);
      } else {
        e->add<WhoListener>(journal);
      }
    }
    ball.get<Body>()->setVelocity({5, 0});
    runSteps(scene, 40);
    for (const char* kind : {"begin", "stay"}) {
      // Looks at the ball's entry even when only the wall reads geometry: one reader is enough to
      // have it filled in for both sides.
      const Heard* heard = firstHeard(*journal, "Ball", kind);
      ASSERT_NE(heard, nullptr) << c.what << ": every listener still hears of the touch";
      EXPECT_EQ(heard->other, "Wall") << c.what;
      EXPECT_EQ(heard->ownCollider, "Ball") << c.what;
      // Geometry that nobody reads stays at zero; otherwise the normal points from the ball to the
      // wall, and the point below lies on the face at 3 - 0.5 = 2.5.
      EXPECT_NEAR(heard->normal.x, c.geometry ? 1 : 0, 1e-4f) << c.what << " " << kind;
      EXPECT_NEAR(heard->point.x, c.geometry ? 2.5f : 0, 0.02f) << c.what << " " << kind;
    }
  }
}

// Acts on touches with anything but its own kind, as one of a crowd does.
class CrowdListener : public test::Listener {
 public:
  using test::Listener::Listener;
  // Shuts out only touches between equal layers: with layers 3 and 4, as in the second case, both
  // balls hear.
  static constexpr bool kHearsTouchesWithinItsLayer = false;
};

TEST(Contacts, ATouchWithinOneLayerReachesOnlyEntitiesWithAListenerThatHearsItsOwnLayer) {
  enum class Ears { Crowd, All, Both };
  struct Case {
    const char* what;
    Ears left, right;
    bool sameLayer;
    bool leftHears, rightHears;
  };
  for (const Case& c : {
           Case{"two of a crowd", Ears::Crowd, Ears::Crowd, true, false, false},
           Case{"two of a crowd on different layers", Ears::Crowd, Ears::Crowd, false, true, true},
           Case{"one of a crowd beside one that hears all", Ears::Crowd, Ears::All, true, false, true},
           Case{"one of a crowd that also carries a listener for all", Ears::Both, Ears::Crowd, true, true,
                false},
       }) {
    Scene scene;
    Journal journal = makeJournal();
    Entity& left = makeBall(scene, "Left", {0, 0});
    Entity& right = makeBall(scene, "Right", {1.5f, 0});
    left.setLayer(3);
    right.setLayer(c.sameLayer ? 3 : 4);
    for (auto [e, ears] : {std::pair{&left, c.left}, std::pair{&right, c.right}}) {
      // Crowd gets only the first listener, All only the second, and Both gets the two. Each side
      // is judged by its own listeners, so in the last case Left hears through its plain Listener
      // while Right stays deaf.
      if (ears != Ears::All) e->add<CrowdListener>(journal);
      if (ears != Ears::Crowd) e->add<test::Listener>(journal);
    }
    left.get<Body>()->setVelocity({3, 0});
    right.get<Body>()->setVelocity({-3, 0});
    // The gap of 1.5 - 2 * 0.5 = 0.5 closes at 6 * 0.02 = 0.12 a step, so the touch comes at about
    // the fifth step and the rest can bring stays.
    runSteps(scene, 20);
    for (const char* kind : {"begin", "stay"}) {
      EXPECT_EQ(firstHeard(*journal, "Left", kind) != nullptr, c.leftHears) << c.what << " " << kind;
      EXPECT_EQ(firstHeard(*journal, "Right", kind) != nullptr, c.rightHears) << c.what << " " << kind;
    }
    // Heard or not, the two still block each other.
    EXPECT_GT(right.transform().position().x - left.transform().position().x, 0.99f) << c.what;
  }
}

TEST(Contacts, AStepDeliversBeginsBeforeStaysEachInSlotOrder) {
  Scene scene;
  Journal journal = makeJournal();
  makeWall(scene, "WallA", {3, 0}, {1, 1});
  makeWall(scene, "WallB", {3, 5}, {1, 1});
  Entity& leaning = makeBall(scene, "Leaning", {2, 0});  // against WallA from the start
  Entity& arriving = makeBall(scene, "Arriving", {-2, 5});
  for (Entity* e : {&leaning, &arriving}) {
    e->add<test::Listener>(journal);
    // The push is renewed each step and keeps Leaning pressed against WallA, so its touch is still
    // a stay when the other ball lands.
    e->add<Pusher>().force = {3, 0};
  }
  arriving.get<Body>()->setVelocity({8, 0});

  runSteps(scene, 40);
  const Heard* arrival = firstHeard(*journal, "Arriving", "begin");
  ASSERT_NE(arrival, nullptr);
  // Leaning must have had its begin in an earlier step, or the lines below could not show it as a
  // stay.
  ASSERT_GT(arrival->frame, 2u);
  // Arriving was made second yet is heard first, because begins go out before stays. One step
  // later both are stays, and slot order puts Leaning in front. The walls carry no listener and
  // write nothing.
  EXPECT_EQ(linesOfFrame(*journal, arrival->frame), (Lines{"Arriving begin WallB", "Leaning stay WallA"}));
  EXPECT_EQ(linesOfFrame(*journal, arrival->frame + 1), (Lines{"Leaning stay WallA", "Arriving stay WallB"}));
}

// Blows up on first touch, as a mine does.
class Mine : public Behaviour {
 public:
  bool destroysOther = false;
  bool destroysSelf = false;
  // Runs for each new touch, so a mine that survives takes out both balls in turn. It destroys
  // while the step is still delivering events, which is what puts the later ones to the test.
  void onContactBegin(const Contact& contact) override {
    if (destroysOther) scene().destroy(contact.other);
    if (destroysSelf) scene().destroy(self());
  }
};

struct BlastCase {
  const char* name;
  bool destroysOther;
  bool destroysSelf;
  // Everything written up to the end of the blast's step, in order.
  Lines heard;
  bool mineRemains;
  bool firstRemains;
  bool secondRemains;
};

class ContactDestruction : public testing::TestWithParam<BlastCase> {};

TEST_P(ContactDestruction, LaterEventsOfTheStepSkipWhatIsGoing) {
  const BlastCase& c = GetParam();
  Scene scene;
  Journal journal = makeJournal();
  Entity& mine = makeWall(scene, "Mine", {0, 0}, {1, 1});
  mine.add<test::Listener>(journal);
  Mine& charge = mine.add<Mine>();
  charge.destroysOther = c.destroysOther;
  charge.destroysSelf = c.destroysSelf;
  // Mirror images, so both touch the mine in the same step.
  Entity& first = makeBall(scene, "First", {-3, 0});
  Entity& second = makeBall(scene, "Second", {3, 0});
  first.get<Body>()->setVelocity({5, 0});
  second.get<Body>()->setVelocity({-5, 0});
  // Taken before the blast, because a plain reference must not be used once its entity is
  // destroyed, while a ref then turns false.
  EntityRef mineRef = mine.ref(), firstRef = first.ref(), secondRef = second.ref();
  first.add<test::Listener>(journal);
  second.add<test::Listener>(journal);

  // Each ball has 3 - 0.5 - 0.5 = 2 units to go at 0.1 a step, so they land at about step 20.
  // Stopping after the first step that writes a line keeps later stays out of the comparison.
  for (int i = 0; i < 30 && journal->empty(); ++i) runSteps(scene, 1);
  EXPECT_EQ(lines(*journal), c.heard);
  EXPECT_EQ(static_cast<bool>(mineRef), c.mineRemains);
  EXPECT_EQ(static_cast<bool>(firstRef), c.firstRemains);
  EXPECT_EQ(static_cast<bool>(secondRef), c.secondRemains);
  runSteps(scene, 30);  // what is left goes on without trouble
}

// With both flags set, the mine and First are going after the first call, so First's own side and
// the touch with Second are dropped, and Second lives on. With only destroysOther the mine stays,
// hears Second as well and destroys it, and neither ball hears its side.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContactDestruction,
    testing::Values(
        BlastCase{"DestroysBoth", true, true, {"Mine begin First"}, false, false, true},
        BlastCase{
            "DestroysOther", true, false, {"Mine begin First", "Mine begin Second"}, true, false, false},
        // The touch being delivered still reaches its other end; the next one is dropped.
        BlastCase{"DestroysSelf", false, true, {"Mine begin First", "First begin Mine"}, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Throws a shard towards the far wall when it lands, checking that the world already has it.
class Splitter : public Behaviour {
 public:
  explicit Splitter(Journal journal) : journal_(std::move(journal)) {}
  bool shardFoundAtOnce = false;
  void onContactBegin(const Contact&) override {
    // Throws one shard only: the ref is false until the first landing sets it.
    if (shard_) return;
    Entity& shard = scene().create("Shard", {0, 5});
    shard.add<Body>().setVelocity({10, 0});
    shard.add<CircleCollider>().setRadius(0.25f);
    shard.add<test::Listener>(journal_);
    // Puts the finished shard into the world in the middle of the step, so the query below can
    // find it without waiting for the next one.
    scene().commit(shard);
    shard_ = shard.ref();
    // Nothing else covers (0, 5): FarWall starts at x = 3.5 and the ball runs along y = 0. So
    // exactly one hit is expected.
    auto hits = scene().system<PhysicsWorld>().overlapPoint({0, 5});
    shardFoundAtOnce = hits.size() == 1 && hits.front().entity == shard_;
  }

 private:
  Journal journal_;
  EntityRef shard_;
};

TEST(Contacts, ABodySpawnedInsideAHookCollidesOnLaterSteps) {
  Scene scene;
  Journal journal = makeJournal();
  makeWall(scene, "Floor", {3, 0}, {1, 1});
  makeWall(scene, "FarWall", {4, 5}, {1, 3});
  Entity& ball = makeBall(scene, "Ball", {0, 0});
  ball.get<Body>()->setVelocity({10, 0});
  Splitter& splitter = ball.add<Splitter>(journal);

  // The ball covers its 2 units at 0.2 a step in about 10 steps, and the shard its 3.5 - 0.25 =
  // 3.25 in about 17 more, so both landings fit.
  runSteps(scene, 50);
  EXPECT_TRUE(splitter.shardFoundAtOnce);
  EXPECT_EQ(test::countHeard(*journal, "Shard", "begin", "FarWall"), 1);
  EntityRef shard = scene.findByName("Shard");
  ASSERT_TRUE(shard);
  EXPECT_LT(shard->transform().position().x, 3.5f - 0.25f + 0.02f);  // stopped by the far wall
}

}  // namespace
}  // namespace engine
