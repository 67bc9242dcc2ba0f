/*
 * Checks the order in which objects wake, start, update and go, and when deferred work such as
 * destroys, scene loads and quitting takes effect. Probes write each hook to a shared journal, and
 * the tests compare it with the expected sequence or look at its last entry. Activation and
 * enabling act inside the call, while Start, destruction and LoadScene wait for a step. Many tests
 * therefore check once before stepping and once after.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"
#include "probe.hpp"

namespace engine::testing {
namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  Journal journal;  // outlives the harness, whose teardown still writes to it
  Harness h;
  Engine& engine() { return h.engine(); }

  // A scene "Tree": A with children B and C; B has its own child D.
  void RegisterTree() {
    engine().RegisterScene("Tree", 5, [this](Engine& e) {
      GameObject* a = e.CreateObject("A");
      GameObject* b = e.CreateObject("B", a);
      // The probes are added in the order D, C, A, B, which differs from the tree's order A, B, D,
      // C. This tells hooks that follow the tree from hooks that follow the order of adding.
      e.CreateObject("D", b)->AddComponent<Probe>(journal);
      e.CreateObject("C", a)->AddComponent<Probe>(journal);
      a->AddComponent<Probe>(journal);
      b->AddComponent<Probe>(journal);
      // Hooks wait until the whole tree exists.
      EXPECT_TRUE(journal.empty());
    });
  }
};

TEST_F(LifecycleTest, SceneLoadWakesTreeInOrderAndStartsBeforeFirstUpdate) {
  RegisterTree();
  ASSERT_TRUE(h.load_scene("Tree"));
  // Waking follows the tree, parents before children, and each object is enabled right after its
  // Awake.
  EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "D.Awake",
                              "D.OnEnable", "C.Awake", "C.OnEnable"}));
  journal.clear();
  // The cast holds because this scene has no behaviours but probes. Updates are logged only on
  // request, which keeps the other journals short.
  for (Behaviour* b : engine().behaviours())
    static_cast<Probe*>(b)->log_updates = true;
  h.step();
  // Start, Update and LateUpdate follow the order in which the components were added. Each pass
  // ends before the next begins, so every Start precedes the first Update.
  EXPECT_EQ(journal,
            (Journal{"D.Start", "C.Start", "A.Start", "B.Start", "D.Update", "C.Update", "A.Update",
                     "B.Update", "D.LateUpdate", "C.LateUpdate", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateWakesInsideTheCallAndStartsNextFrame) {
  h.step();
  Prefab prefab{"Chip", TransformKind::kWorld, [this](GameObject& root) {
                  root.AddComponent<Probe>(journal);
                  // The prefab's builder runs to its end before any hook does, so a component can
                  // be set up here before its Awake.
                  EXPECT_TRUE(journal.empty());
                }};
  GameObject* chip = engine().Instantiate(prefab, Vec3{1, 2, 0});
  EXPECT_EQ(journal, (Journal{"Chip.Awake", "Chip.OnEnable"}));
  EXPECT_EQ(chip->transform().position(), (Vec3{1, 2, 0}));
  h.step();
  EXPECT_EQ(journal.back(), "Chip.Start");
}

TEST_F(LifecycleTest, DestroyedBeforeFirstFrameNeverStarts) {
  GameObject* object = engine().CreateObject("Early");
  object->AddComponent<Probe>(journal);
  engine().Destroy(object);
  h.step();
  // Without a frame before the destroy phase there is no Start, but the hooks that ran in
  // AddComponent are still matched by OnDisable and OnDestroy.
  EXPECT_EQ(journal,
            (Journal{"Early.Awake", "Early.OnEnable", "Early.OnDisable", "Early.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* parent = engine().CreateObject("Popup");
  parent->SetActive(false);
  // Created under an inactive parent, the child is inactive in the hierarchy too, so adding the
  // probe does not wake it.
  GameObject* child = engine().CreateObject("Inner", parent);
  child->AddComponent<Probe>(journal);
  h.step(3);
  EXPECT_TRUE(journal.empty());
  parent->SetActive(true);
  // Activating the parent wakes the child inside the call; only Start waits for the next step.
  EXPECT_EQ(journal, (Journal{"Inner.Awake", "Inner.OnEnable"}));
  h.step();
  EXPECT_EQ(journal.back(), "Inner.Start");
  parent->SetActive(false);
  EXPECT_EQ(journal.back(), "Inner.OnDisable");
}

TEST_F(LifecycleTest, DisablingComponentCallsOnDisableAndSkipsUpdate) {
  GameObject* object = engine().CreateObject("Obj");
  Probe* probe = object->AddComponent<Probe>(journal);
  probe->log_updates = true;
  h.step();
  journal.clear();
  probe->set_enabled(false);
  h.step();
  // The single entry shows both things: OnDisable ran, and the frame after it brought no Update.
  EXPECT_EQ(journal, (Journal{"Obj.OnDisable"}));
  probe->set_enabled(true);
  EXPECT_EQ(journal.back(), "Obj.OnEnable");
}

TEST_F(LifecycleTest, AComponentEnabledFramesLaterStartsTheFrameAfter) {
  GameObject* object = engine().CreateObject("Late");
  Probe* probe = object->AddComponent<Probe>(journal);
  // Disabled before its first frame, so Start is still owed however many frames go by.
  probe->set_enabled(false);
  h.step(5);
  EXPECT_EQ(journal, (Journal{"Late.Awake", "Late.OnEnable", "Late.OnDisable"}));
  probe->set_enabled(true);
  EXPECT_EQ(journal.back(), "Late.OnEnable");
  h.step();
  EXPECT_EQ(journal.back(), "Late.Start");
}

TEST_F(LifecycleTest, RefReadsNullOnlyAfterDeferredDestroy) {
  GameObject* object = engine().CreateObject("Card");
  Probe* probe = object->AddComponent<Probe>(journal);
  Ref<GameObject> object_ref(object);
  // Destroying the object must also clear handles to its components.
  Ref<Probe> probe_ref(probe);
  engine().Destroy(object);
  engine().Destroy(object);  // twice is harmless
  EXPECT_TRUE(object_ref);   // still alive until the destroy phase
  h.step();
  EXPECT_FALSE(object_ref);
  EXPECT_FALSE(probe_ref);
  EXPECT_EQ(engine().Find("Card", true), nullptr);
  engine().Destroy(object_ref.get());  // null: nothing happens
  h.step();
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForTheDelay) {
  GameObject* object = engine().CreateObject("Chip");
  Ref<GameObject> ref(object);
  engine().Destroy(object, 0.5f);
  h.step(29);  // 29 frames = 0.48 s
  EXPECT_TRUE(ref);
  h.step();  // 30 frames >= 0.5 s
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyRunsDisableThenDestroyOnWholeSubtree) {
  GameObject* root = engine().CreateObject("Root");
  root->AddComponent<Probe>(journal);
  engine().CreateObject("Kid", root)->AddComponent<Probe>(journal);
  journal.clear();
  engine().Destroy(root);
  h.step();
  // The whole subtree is disabled before anything in it is destroyed, so no OnDestroy runs while a
  // relative is still enabled.
  EXPECT_EQ(journal,
            (Journal{"Root.OnDisable", "Kid.OnDisable", "Root.OnDestroy", "Kid.OnDestroy"}));
}

TEST_F(LifecycleTest, NullRefCheckLogsAndReturnsFalse) {
  Ref<GameObject> missing;
  // Check is for references that may be missing: it reports the given label and lets the caller go
  // on, whereas dereferencing a null handle stops the program.
  EXPECT_FALSE(missing.Check("Game: dealerCardText"));
  EXPECT_NE(h.log_text().find("Game: dealerCardText is not set."), std::string::npos);
}

TEST_F(LifecycleTest, SceneLoadIsDeferredAndKeepsSurvivors) {
  RegisterTree();
  engine().RegisterScene("Other", 6, [this](Engine& e) {
    // Marks the moment the builder runs, so hooks can be placed before or after it.
    journal.push_back("build Other");
    e.CreateObject("O")->AddComponent<Probe>(journal);
  });
  ASSERT_TRUE(h.load_scene("Tree"));
  GameObject* keeper = engine().CreateObject("Keeper");
  keeper->AddComponent<Probe>(journal);
  engine().DontDestroyOnLoad(keeper);
  h.step();
  journal.clear();

  engine().LoadScene("Other");
  EXPECT_TRUE(journal.empty());  // nothing happens until the end of the frame
  EXPECT_NE(engine().Find("A"), nullptr);
  h.step();
  // The old scene goes (hooks run) before the new one is built.
  ASSERT_FALSE(journal.empty());
  // The keeper has a probe too, so a survivor that was wrongly disabled first would show up here.
  EXPECT_EQ(journal.front(), "A.OnDisable");
  auto build = std::find(journal.begin(), journal.end(), "build Other");
  ASSERT_NE(build, journal.end());
  // Counts only the entries ahead of the build mark: C must be completely gone before the new
  // scene is made.
  EXPECT_EQ(std::count(journal.begin(), build, "C.OnDestroy"), 1);
  EXPECT_EQ(engine().Find("A"), nullptr);
  EXPECT_NE(engine().Find("Keeper"), nullptr);
  EXPECT_NE(engine().Find("O"), nullptr);
  EXPECT_EQ(engine().active_scene_name(), "Other");
}

TEST_F(LifecycleTest, UnknownSceneLogsAndChangesNothing) {
  RegisterTree();
  h.load_scene("Tree");
  engine().LoadScene("Nowhere");
  h.step();
  EXPECT_NE(engine().Find("A"), nullptr);
  EXPECT_NE(h.log_text().find("Nowhere"), std::string::npos);
  // The request is recorded even though no such scene exists and nothing is loaded.
  EXPECT_EQ(h.scene_load_requests().back(), "Nowhere");
}

TEST_F(LifecycleTest, EveryLoadCountsTheSameSceneAgainToo) {
  engine().RegisterScene("Room", 7, [](Engine& e) { e.CreateObject("R"); });
  const uint64_t before = engine().scenes_loaded();
  h.load_scene("Room");
  engine().LoadScene("Room");
  h.step();
  engine().LoadScene("Nowhere");
  h.step();
  // The two loads of "Room" count, the second although that scene was already active; the unknown
  // scene adds nothing.
  EXPECT_EQ(engine().scenes_loaded(), before + 2);
}

TEST_F(LifecycleTest, SceneLoadByBuildIndex) {
  RegisterTree();
  engine().LoadScene(5);
  h.step();
  EXPECT_EQ(engine().active_scene_name(), "Tree");
}

TEST_F(LifecycleTest, ATakenNameOrBuildIndexIsRefusedAndTheFirstSceneStays) {
  RegisterTree();
  bool second_built = false;
  // Both refused registrations share this builder, so one flag shows whether either was ever used.
  auto second = [&](Engine&) { second_built = true; };
  EXPECT_FALSE(engine().RegisterScene("Tree", 50, second));
  EXPECT_NE(h.log_text().find("already has that name"), std::string::npos);
  EXPECT_FALSE(engine().RegisterScene("Shadow", 5, second));
  EXPECT_NE(h.log_text().find("already has that build index"), std::string::npos);

  // Loading by the contested index proves that it still leads to the first scene.
  engine().LoadScene(5);
  h.step();
  EXPECT_EQ(engine().active_scene_name(), "Tree");
  EXPECT_FALSE(engine().HasScene("Shadow"));
  EXPECT_FALSE(second_built);
}

TEST_F(LifecycleTest, QuitCallsOnApplicationQuitSavesPreferencesAndDestroysAll) {
  GameObject* object = engine().CreateObject("App");
  object->AddComponent<Probe>(journal);
  h.step();
  h.prefs().SetInt("unsaved", 7);
  // Only asks for the quit; the next step carries it out.
  engine().application().Quit();
  h.step();
  EXPECT_TRUE(engine().has_quit());
  // OnApplicationQuit comes before OnDisable, so behaviours hear of the quit while still enabled.
  EXPECT_EQ(journal, (Journal{"App.Awake", "App.OnEnable", "App.Start", "App.OnApplicationQuit",
                              "App.OnDisable", "App.OnDestroy"}));
  EXPECT_TRUE(engine().roots().empty());
}

TEST(QuitPersistence, PreferencesWrittenAtOrderlyQuitSurviveRestart) {
  const auto dir = std::filesystem::temp_directory_path() / "velmora-quit-test";
  // The directory has a fixed name, so files left by an earlier run could otherwise make the test
  // pass without anything being saved.
  std::filesystem::remove_all(dir);
  {
    // The scope destroys the first harness before the second opens the same directory, so the
    // value can only come from disk.
    Harness first(HarnessOptions{.data_dir = dir});
    first.prefs().SetInt("money", 4321);
    first.quit();
  }
  {
    Harness second(HarnessOptions{.data_dir = dir});
    EXPECT_EQ(second.prefs().GetInt("money", 0), 4321);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(LifecycleTest, SetParentKeepsWorldPositionAndActivation) {
  GameObject* table = engine().CreateObject("Table");
  table->transform().set_position({1, 1, 0});
  table->transform().set_local_scale({2, 2, 1});
  GameObject* card = engine().CreateObject("Card");
  card->transform().set_position({3, 5, 0});
  card->SetParent(table);
  EXPECT_EQ(card->transform().position(), (Vec3{3, 5, 0}));
  // The local position undoes the table's offset and scale: (3 - 1) / 2 = 1 and (5 - 1) / 2 = 2.
  EXPECT_EQ(card->transform().local_position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(table->Find("Card"), card);
  table->SetActive(false);
  // An inactive parent switches the card off in the hierarchy but leaves the card's own flag as it
  // was.
  EXPECT_FALSE(card->active_in_hierarchy());
  EXPECT_TRUE(card->active_self());
}

}  // namespace
}  // namespace engine::testing
