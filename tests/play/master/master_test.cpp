/*
 * Tests Mastermind's master order and its start, do and stop sequence, then checks the pixels
 * drawShadedFrame leaves. Recorder appends each call to a shared log, so call order can be
 * compared as a list of strings. Its start can be told to fail, which tests where Start stops. The
 * engine tests run through a Driver, which counts passes and reads back pixels.
 */
#include "play/master/master.hpp"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "core/core.hpp"
#include "play/master/book.hpp"
#include "play/master/crossfade.hpp"
#include "play/master/cursor.hpp"
#include "play/master/describe.hpp"
#include "play/master/fade.hpp"
#include "play/master/inventory.hpp"
#include "play/master/lookmode.hpp"
#include "play/master/quit.hpp"
#include "play/master/rotate.hpp"
#include "play/master/talk.hpp"
#include "play/master/telemetry.hpp"
#include "support/driver.hpp"
#include "support/engine_probe.hpp"
#include "support/game_folder.hpp"
#include "support/test_location.hpp"

namespace talvinor {

using test::EngineProbe;
namespace {

using test::Driver;
using test::Script;

// Writes what is done to it into a shared log; its start fails on request.
class Recorder final : public master::Master {
 public:
  // log is held by reference, so the vector must outlive the Recorder.
  Recorder(std::string name, std::vector<std::string>& log, bool fails = false)
      : name_(std::move(name)), log_(log), fails_(fails) {}
  void Do() override { log_.push_back("do " + name_); }
  [[nodiscard]] Error Start(core::Context&, state::States&) override {
    log_.push_back("start " + name_);
    // A default Error counts as success, since the tests ASSERT_FALSE on Start's result.
    return fails_ ? Error(name_ + " failed") : Error();
  }
  void Stop() override { log_.push_back("stop " + name_); }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  bool fails_;
};

// Masters given to Add come first in Add's order, and AddCommons appends the common ones after
// them in a fixed order.
TEST(Mastermind, RunsTheLocationsOwnMastersBeforeTheCommonOnesInAFixedOrder) {
  std::vector<std::string> log;
  master::Mastermind mm;
  mm.Add(std::make_unique<Recorder>("A", log), std::make_unique<Recorder>("B", log));
  mm.AddCommons();
  const std::vector<std::type_index> expected = {
      typeid(Recorder),          typeid(Recorder),          typeid(master::Quit),
      typeid(master::Telemetry), typeid(master::Inventory), typeid(master::Book),
      typeid(master::Describe),  typeid(master::Lookmode),  typeid(master::Talk),
      typeid(master::Cursor),    typeid(master::Crossfade), typeid(master::Rotate),
      typeid(master::Fade)};
  std::vector<std::type_index> got;
  // typeid on the dereferenced pointer yields each master's dynamic type, not the base Master.
  for (const auto& m : mm.masters) got.emplace_back(typeid(*m));
  EXPECT_EQ(got, expected);
}

TEST(Mastermind, StartsDoesAndStopsInListOrderAndStopsAtTheFirstFailedStart) {
  Driver d(test::SharedGameFolder().Path());
  {
    std::vector<std::string> log;
    master::Mastermind mm;
    mm.Add(std::make_unique<Recorder>("A", log), std::make_unique<Recorder>("B", log));
    ASSERT_FALSE(mm.Start(d.Ctx(), d.St()));
    mm.Do();
    mm.Stop();
    EXPECT_EQ(log,
              (std::vector<std::string>{"start A", "start B", "do A", "do B", "stop A", "stop B"}));
  }
  {
    std::vector<std::string> log;
    master::Mastermind mm;
    mm.Add(std::make_unique<Recorder>("A", log), std::make_unique<Recorder>("B", log),
           std::make_unique<Recorder>("C", log, true), std::make_unique<Recorder>("D", log));
    // C's start fails. D is never started, and the log shows no stop for A or B.
    const Error err = mm.Start(d.Ctx(), d.St());
    ASSERT_TRUE(err);
    EXPECT_EQ(err.Message(), "C failed");
    EXPECT_EQ(log, (std::vector<std::string>{"start A", "start B", "start C"}));
  }
}

// Runs with 0 and with 2 masters. Start must advance exactly one pass, and every master's start
// must see the pass count as it stands after that pass.
TEST(Mastermind, StartSyncsTheEngineOnceBeforeTheFirstMaster) {
  Driver d(test::SharedGameFolder().Path());
  for (const int masters : {0, 2}) {
    SCOPED_TRACE(masters);
    std::vector<int> passesAtStart;
    int before = -1;
    int after = -1;
    auto location = [&](core::Context& ctx, state::States& st) -> Error {
      master::Mastermind mm;
      for (int i = 0; i < masters; ++i) {
        mm.Add(std::make_unique<test::Probe>(
            [](core::Context&, state::States&) {},
            [&](core::Context&, state::States&) { passesAtStart.push_back(d.Passes()); }));
      }
      before = d.Passes();
      Error err = mm.Start(ctx, st);
      after = d.Passes();
      // Exit and Terminate make the location end right after Start.
      st.Control.Exit = true;
      st.Playstate.Terminate = true;
      return err;
    };
    Script s;
    s.Pass();
    ASSERT_FALSE(d.RunLocation(location, s));
    EXPECT_EQ(after - before, 1);
    EXPECT_EQ(passesAtStart, std::vector<int>(masters, after));
  }
}

TEST(ShadedFrame, DrawsEightRingsAroundTheBoxAndFillsItOnRequest) {
  Driver d(test::SharedGameFolder().Path());
  constexpr int kGrey = 200;
  // Colour at x on the frame's middle row, as ((grey, alpha) of what was drawn last there).
  struct Ring {
    int x, grey, alpha;
  };
  // Rings step outward from the box edge, each alpha 28 lower (224 down to 28). Only the innermost
  // two carry grey, 64 and then 32.
  const Ring rings[] = {{9, 64, 224}, {8, 32, 196}, {7, 0, 168}, {6, 0, 140},    {5, 0, 112},
                        {4, 0, 84},   {3, 0, 56},   {2, 0, 28},  {118, 64, 224}, {125, 0, 28}};
  for (const bool fill : {true, false}) {
    SCOPED_TRACE(fill);
    auto& pixels = EngineProbe::pixels(*d.Ctx().Video);
    std::fill(pixels.begin(), pixels.end(), std::uint8_t{kGrey});
    master::drawShadedFrame(d.Ctx(), 10, 20, 100, 50, fill, 128);
    const auto grey = [](int g) { return static_cast<std::uint32_t>(g * 0x010101); };
    // The expected colour after alpha-blending onto the grey 200 background. The ring at x 9 gives
    // (200*32 + 64*224) >> 8 = 81.
    const auto blend = [&](int g, int a) { return grey((kGrey * (256 - a) + g * a) >> 8); };
    for (const Ring& r : rings) {
      SCOPED_TRACE(r.x);
      EXPECT_TRUE(test::ColoursNear(d.Pixel(r.x, 49), blend(r.grey, r.alpha), 1));
    }
    // Outside the last ring, and inside the box.
    EXPECT_EQ(d.Pixel(1, 49), grey(kGrey));
    EXPECT_EQ(d.Pixel(126, 49), grey(kGrey));
    // A filled box is black at alpha 128, which gives (200*128) >> 8 = 100; an unfilled box keeps
    // the background.
    EXPECT_TRUE(test::ColoursNear(d.Pixel(60, 49), fill ? blend(0, 128) : grey(kGrey), 1));
    // The rings go round: the top row of the third ring, above the box's centre.
    EXPECT_TRUE(test::ColoursNear(d.Pixel(60, 17), blend(0, 168), 1));
    // And their bottom rows below it, one under another: the box's last row is 77.
    const Ring bottoms[] = {{78, 64, 224}, {79, 32, 196}, {80, 0, 168}, {81, 0, 140},
                            {82, 0, 112},  {83, 0, 84},   {84, 0, 56},  {85, 0, 28}};
    for (const Ring& r : bottoms) {
      SCOPED_TRACE(r.x);
      EXPECT_TRUE(test::ColoursNear(d.Pixel(60, r.x), blend(r.grey, r.alpha), 1));
    }
    EXPECT_TRUE(test::ColoursNear(d.Pixel(60, 77), fill ? blend(0, 128) : grey(kGrey), 1));
    // Row 86 lies just past the eighth bottom ring, so it is untouched.
    EXPECT_EQ(d.Pixel(60, 86), grey(kGrey));
  }
}

}  // namespace
}  // namespace talvinor
