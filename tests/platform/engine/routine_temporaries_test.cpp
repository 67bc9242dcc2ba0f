// Temporaries that share a statement with `co_await`: predicates, awaited routines' arguments
// and the objects they capture are each destroyed exactly once, whether the routine runs to its
// end or is stopped while it waits.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

// Counts constructions and destructions. Its destructor only counts, so the compiler fault below
// can be observed without corrupting memory.
struct Tally {
  static inline int made = 0;
  static inline int destroyed = 0;
  static void Reset() { made = destroyed = 0; }
  static int alive() { return made - destroyed; }

  Tally() { ++made; }
  Tally(const Tally&) { ++made; }
  Tally(Tally&&) noexcept { ++made; }
  Tally& operator=(const Tally&) = default;
  ~Tally() { ++destroyed; }
};

struct Holder {
  Tally tally;
};
struct Built {
  explicit Built(Tally t) : tally(std::move(t)) {}
  Tally tally;
};

// A plain awaitable whose arguments only share the co_await's statement.
template <class... Args>
FrameAwaiter AfterTaking(Args&&...) {
  return NextFrame();
}

// GCC 12 hoists the initializer of each member of a closure or aggregate built inside a
// co_await statement into a temporary of its own, copies it bit for bit into the member and then
// destroys both. Objects built by a constructor (or returned by a call) are not affected, nor are
// closures whose captures have trivial destructors.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
constexpr int kDoubledMember = 1;
#else
constexpr int kDoubledMember = 0;
#endif

class Shapes : public Behaviour {
 public:
  Routine CopyCapture() {
    Tally tally;
    co_await AfterTaking([tally] {});
  }
  Routine InitCapture() {
    co_await AfterTaking([tally = Tally()] {});
  }
  Routine BracedAggregate() { co_await AfterTaking(Holder{Tally()}); }
  Routine ParenAggregate() { co_await AfterTaking(Holder(Tally())); }
  Routine ConstructorBuilt() { co_await AfterTaking(Built(Tally())); }
  Routine PlainTemporary() { co_await AfterTaking(Tally()); }
  Routine PointerCapture() {
    Tally tally;
    Tally* pointer = &tally;
    co_await AfterTaking([pointer] {});
  }
  Routine NamedLambda() {
    Tally tally;
    auto named = [tally] {};
    co_await AfterTaking(named);
  }
};

struct ShapeCase {
  const char* name;
  Routine (Shapes::*routine)();
  int extra_destructions;
};

class CoAwaitStatementTemporaries : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(CoAwaitStatementTemporaries, DestroysEachObjectAsTheCompilerDoes) {
  Harness h;
  auto* shapes = h.engine().CreateObject("Shapes")->AddComponent<Shapes>();
  h.step();
  Tally::Reset();
  shapes->StartRoutine((shapes->*GetParam().routine)());
  h.step(2);
  EXPECT_EQ(h.engine().routines().count(), 0u);
  EXPECT_EQ(Tally::destroyed - Tally::made, GetParam().extra_destructions)
      << "this compiler changed how it destroys co_await temporaries; revisit engine::Until";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CoAwaitStatementTemporaries,
    ::testing::Values(ShapeCase{"CopyCapture", &Shapes::CopyCapture, kDoubledMember},
                      ShapeCase{"InitCapture", &Shapes::InitCapture, kDoubledMember},
                      ShapeCase{"BracedAggregate", &Shapes::BracedAggregate, kDoubledMember},
                      ShapeCase{"ParenAggregate", &Shapes::ParenAggregate, kDoubledMember},
                      ShapeCase{"ConstructorBuilt", &Shapes::ConstructorBuilt, 0},
                      ShapeCase{"PlainTemporary", &Shapes::PlainTemporary, 0},
                      ShapeCase{"PointerCapture", &Shapes::PointerCapture, 0},
                      ShapeCase{"NamedLambda", &Shapes::NamedLambda, 0}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// The engine's side: what routines commonly await, each object destroyed exactly once.
class Awaiting : public Behaviour {
 public:
  bool ready = false;
  int resumed = 0;

  Routine UntilNamedLambda(std::shared_ptr<int> shared, std::string text, Ref<Behaviour> ref) {
    Tally tally;
    auto holds = [this, shared, text, ref, tally] { return ready && *shared == 7 && ref; };
    co_await Until(holds);
    ++resumed;
  }
  Routine UntilNamedFunction(std::shared_ptr<int> shared) {
    const std::function<bool()> holds = [this, shared] { return ready; };
    co_await Until(holds);
    ++resumed;
  }
  Routine UntilPointerCapture(std::shared_ptr<int> shared) {
    const int* value = shared.get();
    co_await Until([this, value] { return ready && *value == 7; });
    ++resumed;
  }
  Routine Child([[maybe_unused]] Tally tally, [[maybe_unused]] std::string text) {
    co_await Wait(0.1f);
    ++resumed;
  }
  Routine ParentOfTemporaries() {
    co_await Child(Tally(), std::string(40, 'x'));
    Tally named;
    const std::string text = "named";
    co_await Child(named, text);
    co_await Child(Tally(), text + " and more");
  }
};

class AwaitingTest : public ::testing::Test {
 protected:
  Harness h;
  Awaiting* awaiting = nullptr;
  std::shared_ptr<int> shared = std::make_shared<int>(7);

  void SetUp() override {
    awaiting = h.engine().CreateObject("Awaiting")->AddComponent<Awaiting>();
    h.step();
    Tally::Reset();
  }
  Routine Start(int which) {
    switch (which) {
      case 0:
        return awaiting->UntilNamedLambda(shared, std::string(40, 's'), Ref<Behaviour>(awaiting));
      case 1:
        return awaiting->UntilNamedFunction(shared);
      default:
        return awaiting->UntilPointerCapture(shared);
    }
  }
};

TEST_F(AwaitingTest, UntilReleasesItsPredicateOnceWhenItResumes) {
  for (int which = 0; which < 3; ++which) {
    SCOPED_TRACE(which);
    awaiting->ready = false;
    awaiting->resumed = 0;
    awaiting->StartRoutine(Start(which));
    h.step(3);
    EXPECT_EQ(awaiting->resumed, 0);
    EXPECT_GT(shared.use_count(), 1);
    awaiting->ready = true;
    h.step();
    EXPECT_EQ(awaiting->resumed, 1);
    EXPECT_EQ(shared.use_count(), 1);
    EXPECT_EQ(Tally::alive(), 0);
    EXPECT_EQ(h.engine().routines().count(), 0u);
  }
}

TEST_F(AwaitingTest, UntilReleasesItsPredicateOnceWhenStoppedOrItsOwnerDies) {
  for (int which = 0; which < 3; ++which) {
    SCOPED_TRACE(which);
    const RoutineHandle handle = awaiting->StartRoutine(Start(which));
    h.step();
    awaiting->StopRoutine(handle);
    EXPECT_EQ(shared.use_count(), 1);
    EXPECT_EQ(Tally::alive(), 0);
  }
  awaiting->StartRoutine(Start(0));
  h.step();
  h.engine().Destroy(&awaiting->game_object());
  h.step();
  EXPECT_EQ(shared.use_count(), 1);
  EXPECT_EQ(Tally::alive(), 0);
  EXPECT_EQ(Tally::destroyed, Tally::made);
}

TEST_F(AwaitingTest, AwaitedRoutinesDestroyTheirArgumentsOnce) {
  awaiting->StartRoutine(awaiting->ParentOfTemporaries());
  h.advance(1.0);
  EXPECT_EQ(awaiting->resumed, 3);
  EXPECT_EQ(Tally::alive(), 0);
  EXPECT_EQ(Tally::destroyed, Tally::made);
}

TEST_F(AwaitingTest, StoppingWhileAChildWaitsDestroysItsArgumentsOnce) {
  const RoutineHandle handle = awaiting->StartRoutine(awaiting->ParentOfTemporaries());
  h.advance(0.15);  // the second child waits
  EXPECT_EQ(awaiting->resumed, 1);
  awaiting->StopRoutine(handle);
  EXPECT_EQ(Tally::alive(), 0);
  EXPECT_EQ(Tally::destroyed, Tally::made);
}

// A temporary predicate that owns state may be turned into an awaiter outside a co_await
// statement (as Tween::WaitForCompletion does), but it cannot be awaited where it was written.
using OwningLambda = decltype([shared = std::shared_ptr<int>()] { return shared != nullptr; });
using PointerLambda = decltype([value = static_cast<int*>(nullptr)] { return value != nullptr; });
static_assert(std::is_same_v<decltype(Until(std::declval<OwningLambda&>())), UntilAwaiter>);
static_assert(std::is_same_v<decltype(Until(std::declval<PointerLambda>())), UntilAwaiter>);
static_assert(!std::is_same_v<decltype(Until(std::declval<OwningLambda>())), UntilAwaiter>);
static_assert(std::is_convertible_v<decltype(Until(std::declval<OwningLambda>())), UntilAwaiter>);

}  // namespace
}  // namespace engine::testing
