// The runner's command line and its frame pacer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/runtime/runtime.h"

namespace {

using engine::ParseRuntimeArgs;

// Values are checked where they enter: anything that is not a whole number in range (or a
// finite number in range) is an error naming the option, never a silently wrapped value.
TEST(CommandLine, AbsurdValuesAreErrorsNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  ///< nullptr: accepted
  } cases[] = {
      {{"--frames", "1e12"}, "option --frames needs a whole number from 0 to 100000000, not \"1e12\""},
      {{"--frames", "3000000000"}, "option --frames needs a whole number"},
      {{"--frames", "-5"}, "option --frames needs a whole number"},
      {{"--frames", "2.5"}, "option --frames needs a whole number"},
      {{"--frames", "12abc"}, "option --frames needs a whole number"},
      {{"--frames"}, "option --frames needs a value"},
      {{"--frames", "--headless"}, "option --frames needs a value"},
      {{"--seed", "-1"}, "option --seed needs a whole number from 0 to 18446744073709551615"},
      {{"--seed", "18446744073709551616"}, "option --seed needs a whole number"},
      {{"--seed", "1e30"}, "option --seed needs a whole number"},
      {{"--dt", "nan"}, "option --dt needs a number more than 0 and at most 1, not \"nan\""},
      {{"--dt", "inf"}, "option --dt needs a number"},
      {{"--dt", "0"}, "option --dt needs a number"},
      {{"--seconds", "1e400"}, "option --seconds needs a number"},
      {{"--seconds", "-1"}, "option --seconds needs a number"},
      {{"--size", "99999x100"}, "option --size needs WIDTHxHEIGHT with each from 64 to 8192, not \"99999x100\""},
      {{"--size", "4294967360x100"}, "option --size needs WIDTHxHEIGHT"},
      {{"--size", "640x"}, "option --size needs WIDTHxHEIGHT"},
      {{"--size", " 640x480"}, "option --size needs WIDTHxHEIGHT"},
      {{"--scene"}, "option --scene needs a value"},
      {{"--renderer", "vulkan"}, "option --renderer needs gl or software, not \"vulkan\""},
      {{"--renderer"}, "option --renderer needs a value"},
      {{"--record", "a", "--replay", "b"}, "--record and --replay cannot be combined"},
      {{"--frames", "100000000", "--seed", "18446744073709551615", "--dt", "1", "--size", "8192x64"}, nullptr},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    engine::RuntimeOptions o = ParseRuntimeArgs(c.args);
    if (!c.error) {
      EXPECT_TRUE(o.ok) << o.error;
      continue;
    }
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.error.rfind(c.error, 0), 0u) << o.error;
  }
  engine::RuntimeOptions o = ParseRuntimeArgs({"--frames", "100000000", "--seed", "18446744073709551615",
                                               "--size", "8192x64", "--lang", "1", "--help", "--version"});
  ASSERT_TRUE(o.ok) << o.error;
  EXPECT_EQ(o.frames, 100000000);
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.width, 8192);
  EXPECT_EQ(o.height, 64);
  EXPECT_TRUE(o.help);
  EXPECT_TRUE(o.version);
  EXPECT_EQ(o.rest, (std::vector<std::string>{"--lang", "1"}));
  EXPECT_EQ(ParseRuntimeArgs({}).renderer, engine::Presentation::Auto);
  EXPECT_EQ(ParseRuntimeArgs({"--renderer", "gl"}).renderer, engine::Presentation::Gl);
  EXPECT_EQ(ParseRuntimeArgs({"--renderer", "software"}).renderer, engine::Presentation::Software);
  EXPECT_EQ(ParseRuntimeArgs({"--software"}).renderer, engine::Presentation::Software);
}

// The pacer sleeps the rest of each display period by the platform clock; a late frame is not
// followed by a burst of frames that try to catch up.
TEST(FramePacer, SleepsTheRestOfThePeriodAndDoesNotBurstAfterAStall) {
  engine::ManualClock clock;
  std::vector<double> sleeps;
  engine::FramePacer pacer(clock, 50, [&](double s) {
    sleeps.push_back(s);
    clock.Advance(s);
  });
  EXPECT_DOUBLE_EQ(pacer.period(), 0.02);
  clock.Advance(0.005);  // a quick frame: sleeps 15 ms
  pacer.Wait();
  clock.Advance(0.025);  // a little late: no sleep, the cadence holds
  pacer.Wait();
  clock.Advance(0.010);  // back on time: 5 ms left of the period
  pacer.Wait();
  clock.Advance(1.0);    // a stall
  pacer.Wait();
  clock.Advance(0.001);  // the next frame waits a whole period again, no catching up
  pacer.Wait();
  ASSERT_EQ(sleeps.size(), 3u);
  EXPECT_NEAR(sleeps[0], 0.015, 1e-9);
  EXPECT_NEAR(sleeps[1], 0.005, 1e-9);
  EXPECT_NEAR(sleeps[2], 0.019, 1e-9);
  // An absurd rate is held to a sane period.
  engine::FramePacer fast(clock, 1e9, [](double) {});
  EXPECT_DOUBLE_EQ(fast.period(), 0.001);
}

// With an idle wait, a screen that has shown nothing new for the given number of frames waits
// for input instead of the display's period; the first frame that shows something ends it.
TEST(FramePacer, AStillScreenWaitsForInputUntilSomethingIsShown) {
  engine::ManualClock clock;
  std::vector<double> sleeps, idles;
  engine::FramePacer pacer(clock, 50, [&](double s) {
    sleeps.push_back(s);
    clock.Advance(s);
  });
  pacer.SetIdleWait(3, 0.1, [&](double s) {
    idles.push_back(s);
    clock.Advance(0.04);  // input came before the idle period ended
  });
  pacer.Wait(false);
  pacer.Wait(false);
  EXPECT_FALSE(pacer.idle());
  EXPECT_TRUE(idles.empty());
  EXPECT_EQ(sleeps.size(), 2u);
  pacer.Wait(false);  // the third still frame
  pacer.Wait(false);
  EXPECT_TRUE(pacer.idle());
  EXPECT_EQ(idles, (std::vector<double>{0.1, 0.1}));
  EXPECT_EQ(sleeps.size(), 2u);
  pacer.Wait(true);  // something showed: the display's rate, a whole period after the last wait
  EXPECT_FALSE(pacer.idle());
  ASSERT_EQ(sleeps.size(), 3u);
  EXPECT_NEAR(sleeps[2], 0.02, 1e-9);
  EXPECT_EQ(idles.size(), 2u);
  pacer.Wait(false);  // the count starts again
  EXPECT_EQ(idles.size(), 2u);
}

}  // namespace
