// The frame skips Update and LateUpdate on classes that do not declare them, and calls them on
// every class that does, however the override is written.
#include <gtest/gtest.h>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

// The baseline: with neither hook declared, both flags must be false.
struct Plain : Behaviour {};

// Calling the base hook from an override must not stop later calls, so three frames must give
// counts of 3.
struct CallsBase : Behaviour {
  int updates = 0;
  int late_updates = 0;
  void Update() override {
    Behaviour::Update();
    ++updates;
  }
  void LateUpdate() override {
    Behaviour::LateUpdate();
    ++late_updates;
  }
};

// Declares no hook itself, so detection has to see those inherited from CallsBase.
struct Inherits : CallsBase {};

// The override is private here, so it cannot be named from outside the class, yet it must be found
// and called.
class Private : public Behaviour {
 public:
  int updates = 0;

 private:
  void Update() override { ++updates; }
};

// Two functions share the name, so the hook must be picked by its signature. Each frame adds 1
// through the overload that takes a step.
struct Overloaded : Behaviour {
  int updates = 0;
  void Update() override { Update(1); }
  void Update(int step) { updates += step; }
};

// Detection works at compile time: a wrong answer breaks the build before a test runs.
static_assert(!FrameHooksOf<Plain>().update && !FrameHooksOf<Plain>().late_update);
static_assert(FrameHooksOf<CallsBase>().update && FrameHooksOf<CallsBase>().late_update);
static_assert(FrameHooksOf<Inherits>().update);
static_assert(FrameHooksOf<Private>().update && !FrameHooksOf<Private>().late_update);
static_assert(FrameHooksOf<Overloaded>().update);

TEST(FrameHooksTest, AnOverrideThatCallsTheBaseHookIsCalledEveryFrame) {
  Harness h;
  auto* calls_base = h.engine().CreateObject("CallsBase")->AddComponent<CallsBase>();
  auto* inherits = h.engine().CreateObject("Inherits")->AddComponent<Inherits>();
  h.step(3);
  EXPECT_EQ(calls_base->updates, 3);
  EXPECT_EQ(calls_base->late_updates, 3);
  EXPECT_EQ(inherits->updates, 3);
  EXPECT_EQ(inherits->late_updates, 3);
}

TEST(FrameHooksTest, PrivateAndOverloadedHooksAreCalled) {
  Harness h;
  auto* hidden = h.engine().CreateObject("Private")->AddComponent<Private>();
  auto* overloaded = h.engine().CreateObject("Overloaded")->AddComponent<Overloaded>();
  h.step(2);
  EXPECT_EQ(hidden->updates, 2);
  EXPECT_EQ(overloaded->updates, 2);
}

}  // namespace
}  // namespace engine::testing
