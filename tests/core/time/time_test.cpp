#include "core/time/time.hpp"

#include <gtest/gtest.h>

namespace talvinor::time {
namespace {

std::uint64_t testTicks = 0;
std::uint64_t readTestTicks() { return testTicks; }

class Clock : public testing::Test {
 protected:
  void SetUp() override {
    testTicks = 0;
    SetTickSource(readTestTicks);
  }
  void TearDown() override { SetTickSource(nullptr); }
};

TEST_F(Clock, StartsAtZeroAndCountsFromTheReset) {
  Context clock = Init();
  EXPECT_EQ(clock.start, 0);
  EXPECT_EQ(clock.Get(), 0);

  testTicks = 5000;
  clock.Reset();
  EXPECT_EQ(clock.start, 5000);
  EXPECT_EQ(clock.Get(), 0);

  testTicks = 5250;
  clock.Sync();
  EXPECT_EQ(clock.Get(), 250);
}

TEST_F(Clock, HoldsItsTimeBetweenSyncs) {
  Context clock = Init();
  clock.Reset();
  testTicks = 40;
  clock.Sync();
  testTicks = 75;
  EXPECT_EQ(clock.Get(), 40);
  EXPECT_EQ(clock.Get(), 40);
  clock.Sync();
  EXPECT_EQ(clock.Get(), 75);
}

TEST_F(Clock, WidensTicksWithoutSign) {
  Context clock = Init();
  testTicks = 0xFFFFFFF0u;  // past 2^31: negative if widened with sign
  clock.Reset();
  EXPECT_EQ(clock.start, 4294967280);
  testTicks = 0xFFFFFFFFu;
  clock.Sync();
  EXPECT_EQ(clock.Get(), 15);
}

TEST_F(Clock, KeepsCountingWhereA32BitTickCountWraps) {
  // After 49.7 days SDL's 32-bit count starts again from 0; the clock would then run backwards
  // and the frame gate would wait for a time that never comes.
  Context clock = Init();
  testTicks = (std::uint64_t{1} << 32) - 10;
  clock.Reset();
  testTicks = (std::uint64_t{1} << 32) + 20;
  clock.Sync();
  EXPECT_EQ(clock.Get(), 30);
}

}  // namespace
}  // namespace talvinor::time
