// Dereferencing a handle whose object is gone is a programming error: the program says which
// handle, what it named and where, then stops.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

struct Marker : Behaviour {
  int value = 0;
};

// With the sanitizers the place is a source line; without, a module offset.
#if defined(__SANITIZE_ADDRESS__)
const std::string kHere = " at [^ ]*dead_ref_test\\.cpp:[0-9]+";
#else
const std::string kHere = " at [^ ]+\\+0x[0-9a-f]+";
#endif

void UseDestroyedObject() {
  Harness h;
  GameObject* card = h.engine().CreateObject("Card");
  Ref<GameObject> ref(card);
  h.engine().Destroy(card);
  h.step();
  ref->SetActive(false);
}

void UseDestroyedComponent() {
  Harness h;
  Ref<Marker> ref = h.engine().CreateObject("Chip")->AddComponent<Marker>();
  h.engine().Destroy(&ref->game_object());
  h.step();
  ref->value = 1;
}

void UseNullHandle() {
  Ref<GameObject> never_set;
  never_set->SetActive(false);
}

TEST(DeadRefDeathTest, SaysWhatWasDeadAndWhereBeforeStopping) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(UseDestroyedObject(),
               "Dereferenced a destroyed Ref<engine::GameObject> \\(engine::GameObject on "
               "'Card'\\)" +
                   kHere);
  EXPECT_DEATH(UseDestroyedComponent(),
               "Dereferenced a destroyed Ref<engine::testing::.*Marker> "
               "\\(engine::testing::.*Marker on 'Chip'\\)" +
                   kHere);
  EXPECT_DEATH(UseNullHandle(), "Dereferenced a null Ref<engine::GameObject>" + kHere);
}

}  // namespace
}  // namespace engine::testing
