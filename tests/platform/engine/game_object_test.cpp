/*
 * Checks how an object's place among its siblings changes, both under a parent and among the
 * roots. The tests move one object by index, then compare the whole order of names, so a sibling
 * displaced by mistake shows up too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

// Lists names in the order the objects are stored, which is the order under test.
std::vector<std::string> Names(const std::vector<std::unique_ptr<GameObject>>& objects) {
  std::vector<std::string> names;
  for (const auto& object : objects)
    names.push_back(object->name());
  return names;
}

class SiblingIndexTest : public ::testing::Test {
 protected:
  Harness h;
  // Created from the harness, so it must be declared after it.
  GameObject* parent = h.engine().CreateObject("Parent");

  void SetUp() override {
    for (const char* name : {"A", "B", "C", "D", "E"})
      h.engine().CreateObject(name, parent);
  }
  std::vector<std::string> Order() const { return Names(parent->children()); }
};

TEST_F(SiblingIndexTest, MovesToThePositionKeepingTheOthersInOrder) {
  struct Case {
    const char* name;
    int index;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"B", 3, {"A", "C", "D", "B", "E"}},   // later
      {"D", 0, {"D", "A", "B", "C", "E"}},   // earlier
      {"C", 2, {"A", "B", "C", "D", "E"}},   // where it is
      {"A", 30, {"B", "C", "D", "E", "A"}},  // past the end: last
      {"E", -4, {"E", "A", "B", "C", "D"}},  // before the start: first
  };
  for (const Case& c : cases) {
    // Each case gets a row of its own, so a move never starts from the order an earlier one left.
    GameObject* row = h.engine().CreateObject(std::string("Row") + c.name);
    for (const char* name : {"A", "B", "C", "D", "E"})
      h.engine().CreateObject(name, row);
    row->Find(c.name)->SetSiblingIndex(c.index);
    EXPECT_EQ(Names(row->children()), c.order) << c.name << " to " << c.index;
    // With five children the valid range is 0 to 4, so 30 reads back as 4 and -4 as 0.
    EXPECT_EQ(row->Find(c.name)->sibling_index(), std::clamp(c.index, 0, 4));
  }
}

TEST_F(SiblingIndexTest, TheLastSiblingIsIndexCountMinusOne) {
  parent->Find("B")->SetAsLastSibling();
  EXPECT_EQ(Order(), (std::vector<std::string>{"A", "C", "D", "E", "B"}));
}

TEST_F(SiblingIndexTest, RootsMoveAmongTheRoots) {
  GameObject* other = h.engine().CreateObject("Other");
  // Roots take their places in the order of creation, so the two start as neighbours.
  ASSERT_EQ(other->sibling_index(), parent->sibling_index() + 1);
  const int before = parent->sibling_index();
  other->SetSiblingIndex(before);
  EXPECT_EQ(other->sibling_index(), before);
  // The object that was there moves up by one, and its children stay with it.
  EXPECT_EQ(parent->sibling_index(), before + 1);
  EXPECT_EQ(Order().size(), 5u);
}

}  // namespace
}  // namespace engine::testing
