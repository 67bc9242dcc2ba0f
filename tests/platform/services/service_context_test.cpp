/*
 * Pins down when service answers arrive and how long the services live: an answer is queued by the
 * call, runs once on a later step, and is dropped if its services are destroyed first.
 */
#include <gtest/gtest.h>

#include "platform/services/platform_services.hpp"
#include "platform/testing/harness.hpp"

namespace engine::services {
namespace {

TEST(ServiceContextTest, AnswersComeAtTheStartOfALaterFrameNeverInsideTheCall) {
  testing::Harness h;
  int answered = 0;
  h.services().context().Answer([&] { ++answered; });
  EXPECT_EQ(answered, 0);
  h.step();
  EXPECT_EQ(answered, 1);
  h.step();
  EXPECT_EQ(answered, 1);
}

TEST(ServiceContextTest, ADelayHoldsAnswersThatManyFramesMore) {
  testing::Harness h;
  h.services().context().set_answer_delay_frames(3);
  bool answered = false;
  h.services().context().Answer([&] { answered = true; });
  // A delay of 3 makes 3 + 1 frames: still silent after three steps, answered on the fourth.
  h.step(3);
  EXPECT_FALSE(answered);
  h.step();
  EXPECT_TRUE(answered);
}

TEST(ServiceContextTest, AnswersStillOnTheirWayWhenTheServicesGoAreDropped) {
  testing::Harness h;
  bool answered = false;
  {
    // A second set of services on the same engine, destroyed before the engine's next frame can
    // deliver its answer.
    PlatformServices other(h.engine());
    other.context().Answer([&] { answered = true; });
  }
  h.step(2);
  EXPECT_FALSE(answered);
}

TEST(ServiceContextTest, EachEngineFindsItsOwnServices) {
  PlatformServices* first = nullptr;
  {
    testing::Harness h;
    first = &h.services();
    EXPECT_EQ(PlatformServices::Of(h.engine()), first);
    EXPECT_EQ(PlatformServices::Current(), first);
  }
  // Current must not keep pointing at services that are gone.
  EXPECT_EQ(PlatformServices::Current(), nullptr);
  testing::Harness next;
  EXPECT_EQ(PlatformServices::Current(), &next.services());
}

}  // namespace
}  // namespace engine::services
