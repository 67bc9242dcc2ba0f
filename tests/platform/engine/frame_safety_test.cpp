// Any hook may load a scene, quit, create or destroy objects: the pass in progress goes on over
// the old scene, which finishes its frame, and the load or quit happens at the frame's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

// Joins a hook and a frame number, so At("Update", 3) gives "Update@3". The tests look for these
// exact strings.
std::string At(const std::string& what, int64_t frame) {
  return what + "@" + std::to_string(frame);
}

// Notes the hooks that tell whether its scene finished the frame and how it went.
class Witness : public Behaviour {
 public:
  // Keeps a reference, so the journal has to outlive the object, including the hooks that run
  // while it is torn down.
  explicit Witness(Journal& journal) : journal_(journal) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  // Only the per-frame hooks carry the frame number. The others are written bare, so a test can
  // count them without knowing when they ran.
  void Update() override { Note(At("Update", engine().time().frame_count())); }
  void LateUpdate() override { Note(At("LateUpdate", engine().time().frame_count())); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }

 private:
  // The object's name comes first, as in "W1.OnDisable", which lets one journal serve all
  // witnesses.
  void Note(const std::string& hook) { journal_.push_back(game_object().name() + "." + hook); }
  Journal& journal_;
};

// The places a request can come from. Routine, invoke, tween and click are armed in Start and fire
// later; the destroy case also begins there, and the rest fire straight from the hook of that
// name.
enum class Hook {
  kAwake,
  kOnEnable,
  kStart,
  kUpdate,
  kLateUpdate,
  kRoutine,
  kInvoke,
  kTween,
  kClick,
  kOnDestroy
};
// Both use the immediate calls, which still have to wait for the frame's end when made from inside
// a frame.
enum class Request { kLoadNow, kQuitNow };

// The screen is 1080 x 2640 like the canvas: its centre is the button's.
constexpr Vec2 kButtonCentre{540, 1320};

// Asks for the request once, from the hook it was told.
class Trigger : public Behaviour {
 public:
  Trigger(Journal& journal, Hook hook, Request request)
      : journal_(journal), hook_(hook), request_(request) {}

  void Awake() override { FireIf(Hook::kAwake); }
  void OnEnable() override { FireIf(Hook::kOnEnable); }
  // Fires at once for kStart, and otherwise sets up whatever will call Fire later. The hooks that
  // need no setup fall to the default branch.
  void Start() override {
    FireIf(Hook::kStart);
    switch (hook_) {
      case Hook::kRoutine:
        StartRoutine(FireNextFrame());
        break;
      case Hook::kInvoke:
        Invoke("Fire", 0.0f, [this] { Fire(); });
        break;
      case Hook::kTween:
        // The tween is shorter than one frame of a sixtieth of a second, so its completion
        // callback comes within a frame of its first advance.
        tween::MoveX(transform(), 5.0f, 0.01f).OnComplete([this] { Fire(); });
        break;
      case Hook::kClick:
        // A press and a release at the same point make a click on the button, whose listener calls
        // Fire.
        engine().input().QueueTouch({0, kButtonCentre, TouchPhase::kBegan});
        engine().input().QueueTouch({0, kButtonCentre, TouchPhase::kEnded});
        break;
      case Hook::kOnDestroy:
        // Destroying its own object is what brings OnDestroy about during a normal frame, rather
        // than during the scene's teardown.
        engine().Destroy(&game_object());
        break;
      default:
        break;
    }
  }
  void Update() override { FireIf(Hook::kUpdate); }
  void LateUpdate() override { FireIf(Hook::kLateUpdate); }
  void OnDestroy() override { FireIf(Hook::kOnDestroy); }

  void Fire() {
    if (fired_)
      return;
    // Set before the request is made, so that a hook running again, in this frame or a later one,
    // cannot ask twice.
    fired_ = true;
    // Written before the request, so the entry stands ahead of anything the request causes.
    // StepUntilFired reads the frame number from it.
    journal_.push_back(At("fired", engine().time().frame_count()));
    if (request_ == Request::kLoadNow) {
      // True means that the load was accepted. The old scene is still in place when this returns.
      EXPECT_TRUE(engine().LoadSceneNow("Second"));
    } else {
      engine().QuitNow();
    }
  }

 private:
  void FireIf(Hook hook) {
    if (hook_ == hook)
      Fire();
  }
  // Suspends once, so Fire runs when the engine resumes routines in a later frame and not inside
  // Start.
  Routine FireNextFrame() {
    co_await NextFrame();
    Fire();
  }

  Journal& journal_;
  Hook hook_;
  Request request_;
  bool fired_ = false;
};

// Wakes the trigger's sleeping object from its first Update.
class Waker : public Behaviour {
 public:
  // Set only in the Awake and OnEnable cases; in the others it stays null and Update does nothing.
  Ref<GameObject> sleeper;
  void Update() override {
    if (sleeper)
      sleeper->SetActive(true);
  }
};

// The name becomes part of the generated test name, so it may hold only letters, digits and
// underscores.
struct Case {
  const char* name;
  Hook hook;
  Request request;
};

class FrameSafetyTest : public ::testing::TestWithParam<Case> {
 protected:
  // Split evenly around the trigger: W1 to W3 are created before it and W4 to W6 after it, so some
  // have had their turn when it fires and some have not.
  static constexpr int kWitnesses = 6;

  FrameSafetyTest() {
    const Case& c = GetParam();
    // The case is copied into the builder, which runs later, when the scene is loaded.
    h.engine().RegisterScene("First", 20, [this, c](Engine& e) { BuildFirst(e, c); });
    h.engine().RegisterScene("Second", 21, [this](Engine& e) {
      e.CreateObject("Newcomer")->AddComponent<Witness>(journal);
    });
  }

  // A waker, then witnesses on both sides of the trigger, so that the old scene's list of
  // behaviours is longer than the new one's; and a button for the click.
  void BuildFirst(Engine& e, const Case& c) {
    auto* waker = e.CreateObject("Waker")->AddComponent<Waker>();
    for (int i = 1; i <= kWitnesses / 2; ++i)
      e.CreateObject("W" + std::to_string(i))->AddComponent<Witness>(journal);
    GameObject* trigger_object = e.CreateObject("Trigger");
    trigger = trigger_object->AddComponent<Trigger>(journal, c.hook, c.request);
    // These two hooks would otherwise run while the scene loads, before any frame. Putting the
    // object to sleep here leaves them to the waker, whose Update wakes it in the middle of a
    // pass.
    if (c.hook == Hook::kAwake || c.hook == Hook::kOnEnable) {
      trigger_object->SetActive(false);
      waker->sleeper = trigger_object;
    }
    for (int i = kWitnesses / 2 + 1; i <= kWitnesses; ++i)
      e.CreateObject("W" + std::to_string(i))->AddComponent<Witness>(journal);

    GameObject* canvas = e.CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<Canvas>();
    GameObject* button_object = e.CreateUIObject("Go", canvas);
    button_object->rect_transform()->size_delta = {200, 100};
    button_object->AddComponent<Image>();
    auto* button = button_object->AddComponent<Button>();
    // Installed in every case, but only the click case queues touches. The handle is checked
    // because the trigger may be gone by then.
    button->AddListener([this] {
      if (trigger)
        trigger->Fire();
    });
    e.CreateObject("EventSystem")->AddComponent<EventSystem>();
  }

  // Steps until the trigger fired; returns the frame it fired in.
  int64_t StepUntilFired() {
    // Several steps are allowed because the routine, the tween and the click fire after the frame
    // that ran Start.
    for (int i = 0; i < 5; ++i) {
      h.step();
      for (const std::string& entry : journal) {
        // Finding the text at position 0 is a prefix test, and substr(6) skips "fired@", so
        // "fired@2" returns 2.
        if (entry.rfind("fired@", 0) == 0)
          return std::stoll(entry.substr(6));
      }
    }
    ADD_FAILURE() << "the trigger never fired";
    return -1;
  }

  // Gives the first match, or the journal's size when there is none. A missing entry therefore
  // fails each "comes before" check, and equality with the size proves absence.
  size_t IndexOf(const std::string& entry) const {
    return static_cast<size_t>(std::find(journal.begin(), journal.end(), entry) - journal.begin());
  }
  size_t CountOf(const std::string& entry) const {
    return static_cast<size_t>(std::count(journal.begin(), journal.end(), entry));
  }
  // Where the old scene starts to go: its first OnDisable or OnApplicationQuit.
  size_t TeardownStart() const {
    // The trigger writes no such entries, so in the OnDestroy case its own early end is not taken
    // for the scene's teardown.
    auto it = std::find_if(journal.begin(), journal.end(), [](const std::string& entry) {
      return entry.ends_with(".OnDisable") || entry.ends_with(".OnApplicationQuit");
    });
    return static_cast<size_t>(it - journal.begin());
  }

  Journal journal;  // outlives the harness, whose teardown still writes to it
  Harness h;
  Ref<Trigger> trigger;
};

TEST_P(FrameSafetyTest, TheOldSceneFinishesItsFrameThenTheRequestIsCarriedOut) {
  ASSERT_TRUE(h.load_scene("First"));
  const int64_t fired = StepUntilFired();
  ASSERT_GT(fired, 0);
  // The step that fired has returned and no other has begun, so the count still names that frame.
  EXPECT_EQ(h.engine().time().frame_count(), fired);

  const size_t teardown = TeardownStart();
  // The same step must also have carried the request out: a teardown put off to the next frame
  // would leave no entry here.
  ASSERT_LT(teardown, journal.size());
  EXPECT_LT(IndexOf(At("fired", fired)), teardown);
  for (int i = 1; i <= kWitnesses; ++i) {
    const std::string name = "W" + std::to_string(i);
    SCOPED_TRACE(name);
    // Every pass of the frame reached every witness of the old scene, before any of it went.
    EXPECT_LT(IndexOf(name + "." + At("Update", fired)), teardown);
    EXPECT_LT(IndexOf(name + "." + At("LateUpdate", fired)), teardown);
    // Exactly once each: the witnesses must be neither skipped nor torn down twice.
    EXPECT_EQ(CountOf(name + ".OnDisable"), 1u);
    EXPECT_EQ(CountOf(name + ".OnDestroy"), 1u);
  }

  if (GetParam().request == Request::kLoadNow) {
    EXPECT_EQ(h.engine().active_scene_name(), "Second");
    EXPECT_EQ(h.engine().Find("W1"), nullptr);
    ASSERT_NE(h.engine().Find("Newcomer"), nullptr);
    const size_t awake = IndexOf("Newcomer.Awake");
    // W6 is the last witness of the old scene, so the new scene may wake only after its OnDestroy.
    EXPECT_GT(awake, IndexOf("W" + std::to_string(kWitnesses) + ".OnDestroy"));
    EXPECT_EQ(IndexOf("Newcomer.OnEnable"), awake + 1);
    h.step();
    // The new scene gets its first frame in the very next step. Only its witness is left to write,
    // so its LateUpdate closes the journal.
    EXPECT_EQ(journal.back(), "Newcomer." + At("LateUpdate", fired + 1));
  } else {
    EXPECT_TRUE(h.engine().has_quit());
    EXPECT_TRUE(h.engine().roots().empty());
    for (int i = 1; i <= kWitnesses; ++i) {
      const std::string name = "W" + std::to_string(i);
      EXPECT_EQ(CountOf(name + ".OnApplicationQuit"), 1u) << name;
      // Every witness hears of the quit while it is still alive.
      EXPECT_LT(IndexOf(name + ".OnApplicationQuit"), IndexOf(name + ".OnDestroy")) << name;
    }
    // An index equal to the size means that the entry is absent: quitting must not build the
    // second scene.
    EXPECT_EQ(IndexOf("Newcomer.Awake"), journal.size());
  }
}

// Pairs each of the ten hooks with both requests, which makes twenty cases.
std::vector<Case> AllCases() {
  const std::vector<std::pair<const char*, Hook>> hooks = {
      {"Awake", Hook::kAwake},           {"OnEnable", Hook::kOnEnable},
      {"Start", Hook::kStart},           {"Update", Hook::kUpdate},
      {"LateUpdate", Hook::kLateUpdate}, {"Routine", Hook::kRoutine},
      {"Invoke", Hook::kInvoke},         {"TweenCallback", Hook::kTween},
      {"ButtonClick", Hook::kClick},     {"OnDestroy", Hook::kOnDestroy}};
  std::vector<Case> cases;
  for (const auto& [name, hook] : hooks) {
    cases.push_back({name, hook, Request::kLoadNow});
    cases.push_back({name, hook, Request::kQuitNow});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryHook, FrameSafetyTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // Joins hook and request into names such as "AwakeLoadsNow" and
                           // "AwakeQuitsNow", which keeps them unique.
                           return std::string(info.param.name) +
                                  (info.param.request == Request::kLoadNow ? "LoadsNow"
                                                                           : "QuitsNow");
                         });

// For cases that build their own objects or scenes. The journal is declared before the harness so
// that it is destroyed after it.
class SafetyTest : public ::testing::Test {
 protected:
  Journal journal;
  Harness h;
  Engine& engine() { return h.engine(); }
};

TEST_F(SafetyTest, AFrameAskedForFromInsideAFrameIsRefused) {
  struct Stepper : Behaviour {
    // If the inner call ran a frame, that frame would call this Update again, without end.
    void Update() override { engine().Frame(kFrameMicros); }
  };
  engine().CreateObject("Stepper")->AddComponent<Stepper>();
  h.step(2);
  // Two steps count as two frames, so the refused calls added none.
  EXPECT_EQ(engine().time().frame_count(), 2);
  EXPECT_NE(h.log_text().find("A frame was asked for from inside frame 1 (phase 3); the call is "
                              "ignored"),
            std::string::npos);
}

TEST_F(SafetyTest, ALoadAskedForWhileASceneLoadsWaitsForTheFrameEnd) {
  struct Redirect : Behaviour {
    // Runs while the first scene is still waking. Door is created before W1, so the request comes
    // before W1 has woken.
    void Awake() override { engine().LoadSceneNow("Second"); }
  };
  engine().RegisterScene("First", 20, [this](Engine& e) {
    e.CreateObject("Door")->AddComponent<Redirect>();
    e.CreateObject("W1")->AddComponent<Witness>(journal);
  });
  engine().RegisterScene("Second", 21, [this](Engine& e) {
    e.CreateObject("Newcomer")->AddComponent<Witness>(journal);
  });
  ASSERT_TRUE(h.load_scene("First"));
  // The first scene wakes whole; the second comes at the end of the next frame.
  EXPECT_EQ(engine().active_scene_name(), "First");
  EXPECT_EQ(journal, (Journal{"W1.Awake", "W1.OnEnable"}));
  h.step();
  EXPECT_EQ(engine().active_scene_name(), "Second");
  // W1 gets one complete frame before it goes, and Newcomer wakes only after W1 is destroyed.
  EXPECT_EQ(journal,
            (Journal{"W1.Awake", "W1.OnEnable", "W1.Update@1", "W1.LateUpdate@1", "W1.OnDisable",
                     "W1.OnDestroy", "Newcomer.Awake", "Newcomer.OnEnable"}));
}

TEST_F(SafetyTest, AnObjectInstantiatedOutsideAFrameSurvivesItsOwnLoadRequest) {
  struct Redirect : Behaviour {
    void Awake() override { engine().LoadSceneNow("Second"); }
  };
  engine().RegisterScene("Second", 21, [](Engine& e) { e.CreateObject("Newcomer"); });
  Prefab prefab{"Door", TransformKind::kWorld,
                [](GameObject& root) { root.AddComponent<Redirect>(); }};
  // The prefab's Awake asks for the load inside this call. Loading at once would destroy the
  // object before its pointer was returned.
  GameObject* door = engine().Instantiate(prefab);
  // Still there for the caller to set up; the load comes at the end of the next frame.
  EXPECT_EQ(door->name(), "Door");
  EXPECT_NE(engine().Find("Door"), nullptr);
  h.step();
  EXPECT_EQ(engine().Find("Door"), nullptr);
  EXPECT_NE(engine().Find("Newcomer"), nullptr);
}

TEST_F(SafetyTest, ADestroyAskedForBeforeALoadStillReachesASurvivor) {
  engine().RegisterScene("Second", 21, [](Engine&) {});
  GameObject* keeper = engine().CreateObject("Keeper");
  engine().DontDestroyOnLoad(keeper);
  // The effect survives the load only as a child of the keeper, with its destruction already
  // pending.
  GameObject* effect = engine().CreateObject("Effect", keeper);
  effect->AddComponent<Witness>(journal);
  Ref<GameObject> effect_ref(effect);
  engine().Destroy(effect);
  ASSERT_TRUE(engine().LoadSceneNow("Second"));
  // The load neither carries out the pending destruction nor forgets it; the next step does the
  // work.
  EXPECT_TRUE(effect_ref);
  h.step();
  EXPECT_FALSE(effect_ref);
  EXPECT_EQ(journal.back(), "Effect.OnDestroy");
}

TEST_F(SafetyTest, ObjectsMadeAndDestroyedDuringAPassLeaveItWhole) {
  // Makes enough behaviours to move the list in memory, and destroys a neighbour.
  struct Crowd : Behaviour {
    Journal* journal = nullptr;
    Ref<GameObject> neighbour;
    bool done = false;
    void Update() override {
      if (done)
        return;
      done = true;
      // The new behaviours join while the pass is going over the list, so the pass must not depend
      // on the list staying where it was.
      for (int i = 0; i < 200; ++i)
        engine().CreateObject("Extra" + std::to_string(i))->AddComponent<Witness>(*journal);
      // W2 comes after Crowd in the pass. Destruction waits for the end of the frame, so W2 must
      // still reach its LateUpdate.
      engine().Destroy(neighbour.get());
    }
  };
  engine().CreateObject("W1")->AddComponent<Witness>(journal);
  auto* crowd = engine().CreateObject("Crowd")->AddComponent<Crowd>();
  crowd->journal = &journal;
  crowd->neighbour = engine().CreateObject("W2");
  crowd->neighbour->AddComponent<Witness>(journal);
  engine().CreateObject("W3")->AddComponent<Witness>(journal);
  // Drops the Awake and OnEnable entries of the setup, leaving only what the steps write.
  journal.clear();
  h.step();
  // The pass went on over the old list; the newcomers start next frame.
  for (const char* name : {"W1", "W2", "W3"})
    EXPECT_NE(std::find(journal.begin(), journal.end(), std::string(name) + ".LateUpdate@1"),
              journal.end())
        << name;
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Extra0.Update@1"), 0);
  // Destruction comes after the LateUpdate pass, so this is the last entry of the frame.
  EXPECT_EQ(journal.back(), "W2.OnDestroy");
  h.step();
  // Checks the last of the 200, which must be updated exactly once in its first full frame.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Extra199.Update@2"), 1);
}

}  // namespace
}  // namespace engine::testing
