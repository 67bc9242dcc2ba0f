/*
 * Drives a Button through the engine harness and checks when a click is accepted, which listeners
 * hear it and how a press changes its state. The fixture builds a "Deal" button under a panel,
 * with a first listener that writes to a shared journal. Clicks arrive in two ways: straight
 * through Button::Click, and through h.click, which looks the object up by name or path.
 * Destruction has two timings: Destroy takes effect by the end of the next h.step(), while
 * LoadSceneNow deletes the button within the call.
 */
#include "platform/engine/ui/button.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

class ButtonTest : public ::testing::Test {
 protected:
  // The body runs once the members below exist, so the listener can safely hold `this` and write
  // to `calls`.
  ButtonTest() {
    panel = h.engine().CreateUIObject("Panel", nullptr);
    object = h.engine().CreateUIObject("Deal", panel);
    button = object->AddComponent<Button>();
    button->AddListener([this] { calls.push_back("clicked"); });
  }

  Harness h;
  GameObject* panel;
  GameObject* object;
  // A raw pointer that does not notice deletion; tests that outlive the button watch it through a
  // Ref instead.
  Button* button;
  std::vector<std::string> calls;
};

TEST_F(ButtonTest, ClickReachesOnlyAnActiveEnabledInteractableLiveButton) {
  struct Tree {
    GameObject* panel;
    GameObject* object;
    Button* button;
  };
  struct Case {
    std::string what;
    std::function<void(Engine&, const Tree&)> spoil;
    bool clickable;
  };
  const std::vector<Case> cases = {
      {"untouched", [](Engine&, const Tree&) {}, true},
      {"parent inactive", [](Engine&, const Tree& t) { t.panel->SetActive(false); }, false},
      {"object inactive", [](Engine&, const Tree& t) { t.object->SetActive(false); }, false},
      {"component disabled", [](Engine&, const Tree& t) { t.button->set_enabled(false); }, false},
      {"not interactable", [](Engine&, const Tree& t) { t.button->set_interactable(false); },
       false},
      {"destroy pending", [](Engine& e, const Tree& t) { e.Destroy(t.object); }, false},
      {"parent destroy pending", [](Engine& e, const Tree& t) { e.Destroy(t.panel); }, false},
  };
  // Each case gets a fresh tree under its own panel name, so a path such as "Panel
  // untouched/Button" cannot reach the button of another case.
  for (const Case& c : cases) {
    Tree tree;
    tree.panel = h.engine().CreateUIObject("Panel " + c.what, nullptr);
    tree.object = h.engine().CreateUIObject("Button", tree.panel);
    tree.button = tree.object->AddComponent<Button>();
    int clicks = 0;
    tree.button->AddListener([&clicks] { ++clicks; });
    // No frame is stepped after this, so in the two destroy cases the button is still there to be
    // asked, and must already refuse.
    c.spoil(h.engine(), tree);
    EXPECT_EQ(tree.button->can_click(), c.clickable) << c.what;
    EXPECT_EQ(tree.button->Click(), c.clickable) << c.what;
    // Counted before h.click below, which would bring the untouched case to 2.
    EXPECT_EQ(clicks, c.clickable ? 1 : 0) << c.what;
    EXPECT_FALSE(tree.button->pressed()) << c.what;
    EXPECT_EQ(h.click("Panel " + c.what + "/Button"), c.clickable) << c.what;
  }
}

TEST_F(ButtonTest, DestroyedButtonIsGoneAfterTheFrame) {
  Ref<Button> handle = button;
  h.engine().Destroy(object);
  EXPECT_FALSE(h.click("Panel/Deal"));
  h.step();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(h.click("Panel/Deal"));
  EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, ListenersRunInOrderWithTheirArguments) {
  // Without this the fixture's own listener would put "clicked" at the head of the list.
  button->RemoveAllListeners();
  for (int stake : {10, 50, 100}) {
    button->AddListener([this, stake] { calls.push_back("bet " + std::to_string(stake)); });
  }
  EXPECT_TRUE(h.click("Deal"));
  EXPECT_EQ(calls, (std::vector<std::string>{"bet 10", "bet 50", "bet 100"}));
}

TEST_F(ButtonTest, RemoveListenerTakesAwayOnlyThatListener) {
  const Button::ListenerId second = button->AddListener([this] { calls.push_back("second"); });
  button->AddListener([this] { calls.push_back("third"); });
  button->RemoveListener(second);
  button->RemoveListener(second);  // already gone: nothing else goes with it
  EXPECT_TRUE(h.click("Deal"));
  EXPECT_EQ(calls, (std::vector<std::string>{"clicked", "third"}));
}

TEST_F(ButtonTest, ListenerMayDestroyDisableOrExtendTheButton) {
  // Everything listening at the time of the click hears it; changes show on the next one.
  button->RemoveAllListeners();
  button->AddListener([this] {
    calls.push_back("first");
    button->AddListener([this] { calls.push_back("added"); });
  });
  button->AddListener([this] { calls.push_back("second"); });
  // The list heard is the one from the start of the click: "added" joins during the call and is
  // not run by it.
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

  calls.clear();
  button->RemoveAllListeners();
  button->AddListener([this] {
    calls.push_back("disable");
    button->set_interactable(false);
  });
  button->AddListener([this] { calls.push_back("after"); });
  EXPECT_TRUE(button->Click());
  // The first click turned the button off, so this one is refused and adds nothing to the journal.
  EXPECT_FALSE(button->Click());
  EXPECT_EQ(calls, (std::vector<std::string>{"disable", "after"}));

  calls.clear();
  // The part above left the button not interactable; the click below would be refused without
  // this.
  button->set_interactable(true);
  button->RemoveAllListeners();
  Ref<Button> handle = button;
  button->AddListener([this] {
    calls.push_back("destroy");
    h.engine().Destroy(object);
  });
  button->AddListener([this] { calls.push_back("after"); });
  EXPECT_TRUE(button->Click());
  // Destruction is still pending here, so the pointer can be used, but the button no longer takes
  // clicks.
  EXPECT_FALSE(button->Click());
  h.step();
  EXPECT_FALSE(handle);
  EXPECT_EQ(calls, (std::vector<std::string>{"destroy", "after"}));
}

TEST_F(ButtonTest, ListenerThatDestroysTheButtonAtOnceIsSafe) {
  // A scene loaded at once from a click deletes the button while its listeners run.
  h.engine().RegisterScene("Empty", 9, [](Engine&) {});
  Ref<Button> handle = button;
  button->RemoveAllListeners();
  button->AddListener([this] { h.engine().LoadSceneNow("Empty"); });
  button->AddListener([this] { calls.push_back("still heard"); });
  EXPECT_TRUE(button->Click());
  // Empty without any h.step(), unlike after Destroy; from here on `button` must not be touched.
  EXPECT_FALSE(handle);
  EXPECT_EQ(calls, (std::vector<std::string>{"still heard"}));
}

TEST_F(ButtonTest, PressAndReleaseDriveStateCallbacksAndTint) {
  std::vector<std::string> events;
  button->on_press = [&] { events.push_back("press"); };
  button->on_release = [&] { events.push_back("release"); };
  EXPECT_EQ(button->current_tint(), button->normal_color);

  button->Press();
  EXPECT_TRUE(button->pressed());
  EXPECT_EQ(button->current_tint(), button->pressed_color);
  button->Release(false);  // let go outside: no click
  EXPECT_FALSE(button->pressed());
  EXPECT_TRUE(calls.empty());

  // The four events expected below, from two presses, also show that this call did not run
  // on_release.
  button->Release(true);  // not pressed: nothing
  EXPECT_TRUE(calls.empty());

  button->Press();
  button->Release(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"clicked"}));
  EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "press", "release"}));

  button->set_interactable(false);
  EXPECT_EQ(button->current_tint(), button->disabled_color);
  button->Press();
  EXPECT_FALSE(button->pressed());
}

}  // namespace
}  // namespace engine::testing
