/*
 * Checks the shared handle that InstanceBehaviour keeps for a class: when it is set, who holds it
 * when two objects compete, and when it reads null. The handle is static and so shared by the
 * tests, but each one destroys its objects with its harness.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/instance.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

class Manager : public InstanceBehaviour<Manager> {
 public:
  bool saw_itself_in_awake = false;
  // Records whether the handle was already set to this object when Awake ran.
  void Awake() override { saw_itself_in_awake = Instance.get() == this; }
};

TEST(InstanceTest, RegistersBeforeAwakeAndReadsNullOnceDestroyed) {
  Harness h;
  Manager* first = h.engine().CreateObject("First")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance.get(), first);
  EXPECT_TRUE(first->saw_itself_in_awake);

  h.engine().Destroy(&first->game_object());
  // Destruction is deferred, so a step is needed before the handle reads null.
  h.step();
  EXPECT_EQ(Manager::Instance.get(), nullptr);
}

TEST(InstanceTest, ALiveInstanceIsKeptAndADestroyedOneReplaced) {
  Harness h;
  Manager* first = h.engine().CreateObject("First")->AddComponent<Manager>();
  Manager* second = h.engine().CreateObject("Second")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance.get(), first);
  // The first is still alive, so the second never takes the handle, not even during its own Awake.
  EXPECT_FALSE(second->saw_itself_in_awake);

  h.engine().Destroy(&first->game_object());
  h.step();
  Manager* third = h.engine().CreateObject("Third")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance.get(), third);
}

TEST(InstanceTest, AnInactiveObjectRegistersWhenItFirstWakes) {
  Harness h;
  h.engine().RegisterScene("Hidden", 40, [](Engine& e) {
    GameObject* popup = e.CreateObject("Popup");
    popup->AddComponent<Manager>();
    // Deactivated before the scene's hooks run, so neither Awake nor registration happens at load.
    popup->SetActive(false);
  });
  ASSERT_TRUE(h.load_scene("Hidden"));
  EXPECT_EQ(Manager::Instance.get(), nullptr);
  h.find("Popup")->SetActive(true);
  EXPECT_EQ(Manager::Instance.get(), h.find("Popup")->GetComponent<Manager>());
}

}  // namespace
}  // namespace engine::testing
