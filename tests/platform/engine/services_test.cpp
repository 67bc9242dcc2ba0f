// Per-frame services plugged in by the composition root, and state kept per engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/frame_service.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

// Writes its ticks and its end to a journal it only refers to. The destructor writes too, so each
// test declares the journal before the harness and thereby destroys it after the engine.
class Ticker : public FrameService {
 public:
  Ticker(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  ~Ticker() override { journal_.push_back(name_ + " gone"); }
  void Update() override { journal_.push_back(name_ + " tick"); }

 private:
  Journal& journal_;
  std::string name_;
};

// Overrides nothing and leaves no trace in the journal; it serves as a second service type, and as
// the missing one in the death test.
class Other : public FrameService {};

// Looks for the ticker when its object goes with the engine.
class Leaver : public Behaviour {
 public:
  // Must be set before the object is destroyed, since OnDestroy uses it unchecked.
  Journal* journal = nullptr;
  void OnDestroy() override {
    journal->push_back(engine().find_service<Ticker>() ? "leaver saw ticker" : "leaver alone");
  }
};

TEST(ServicesTest, ServicesTickInPhaseOneInTheOrderAddedBeforePostedWork) {
  Journal journal;
  Harness h;
  h.engine().AddService(std::make_unique<Ticker>(journal, "first"));
  h.engine().AddService(std::make_unique<Other>());
  // The work is posted before the step, yet runs after the service's tick. It runs once, so the
  // second step ends with a tick.
  h.engine().main_thread().Post([&] { journal.push_back("posted"); });
  h.step();
  EXPECT_EQ(journal, (Journal{"first tick", "posted"}));
  h.step();
  EXPECT_EQ(journal.back(), "first tick");
}

TEST(ServicesTest, AServiceIsFoundByItsTypeAndASecondOfOneTypeIsRefused) {
  Journal journal;
  Harness h;
  EXPECT_EQ(h.engine().find_service<Ticker>(), nullptr);
  Ticker& added = h.engine().AddService(std::make_unique<Ticker>(journal, "first"));
  EXPECT_EQ(h.engine().find_service<Ticker>(), &added);
  EXPECT_EQ(&h.engine().service<Ticker>(), &added);

  // A refused service is destroyed within the call, hence "second gone" while the first lives on.
  // The caller gets a reference to the service that stayed, not to the one passed in.
  Ticker& kept = h.engine().AddService(std::make_unique<Ticker>(journal, "second"));
  EXPECT_EQ(&kept, &added);
  EXPECT_EQ(journal, (Journal{"second gone"}));
  EXPECT_NE(h.log_text().find("A second service of one type was added; the first stays"),
            std::string::npos);
}

TEST(ServicesTest, ServicesOutliveTheSceneAndGoLastAddedFirst) {
  Journal journal;
  {
    // The inner block ends the harness while the journal is still there to be read. The scene goes
    // first, so OnDestroy can still find the ticker.
    Harness h;
    h.engine().AddService(std::make_unique<Ticker>(journal, "first"));
    h.engine().AddService(std::make_unique<Other>());
    auto* leaver = h.engine().CreateObject("Leaver")->AddComponent<Leaver>();
    leaver->journal = &journal;
  }
  EXPECT_EQ(journal, (Journal{"leaver saw ticker", "first gone"}));
}

TEST(ServicesDeathTest, AMissingServiceIsNamedBeforeStopping) {
  // This style runs the test anew in a fresh process instead of going on in a bare fork, which
  // suits code that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The ".*" in the pattern takes in however the compiler spells the unnamed namespace between
  // "testing::" and "Other".
  EXPECT_DEATH(
      {
        Harness h;
        h.engine().service<Other>();
      },
      "No engine::testing::.*Other was added to the engine \\(its composition root adds it\\)");
}

struct Tally {
  int count = 0;
};

// Each engine makes its own Tally, starting at 0: the 3 of the first engine is gone with it, and
// the 5 of the nested one never shows in the second. Engines may nest; the inner one is current
// while it lives, and the outer one again afterwards.
TEST(EngineLocalTest, StateIsKeptPerEngine) {
  {
    Harness first;
    first.engine().local<Tally>().count = 3;
    EXPECT_EQ(first.engine().local<Tally>().count, 3);
  }
  Harness second;
  EXPECT_EQ(second.engine().local<Tally>().count, 0);
  {
    Harness nested;
    EXPECT_EQ(Engine::current(), &nested.engine());
    nested.engine().local<Tally>().count = 5;
  }
  EXPECT_EQ(Engine::current(), &second.engine());
  EXPECT_EQ(second.engine().local<Tally>().count, 0);
}

}  // namespace
}  // namespace engine::testing
