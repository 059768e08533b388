#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/core.hpp"
#include "play/master/master.hpp"
#include "play/state/state.hpp"

namespace talvinor::test {

// Turns the view so that the middle of the zone's first rectangle lies under a pointer at the
// screen centre (where entering fixed look puts it). The zone is read from the game's own file.
inline void AimAt(core::Context& ctx, const std::string& zone) {
  auto z = ctx.LoadZone(zone);
  ASSERT_TRUE(z) << zone;
  ASSERT_FALSE((*z)->rects.empty()) << zone;
  const world::rect& r = (*z)->rects.front();
  const double x = static_cast<double>(r.x + r.w / 2);
  const double y = static_cast<double>(r.y + r.h / 2);
  ctx.SetOrient((2048 - x) * 360 / 4096, 90 - (y + 0.5) * 180 / 2048);
}

// Placed right after a location's masters, it keeps the hover label and cursor shape they
// wrote in the last pass, before the cursor master draws and resets them.
class HoverProbe final : public master::Master {
 public:
  explicit HoverProbe(std::string* label, state::CursorMode* cursor)
      : label_(label), cursor_(cursor) {}
  [[nodiscard]] Error Start(core::Context&, state::States& st) override {
    st_ = &st;
    return {};
  }
  void Do() override {
    *label_ = st_->Control.Zone;
    *cursor_ = st_->Control.Cursor;
  }
  void Stop() override {}

 private:
  std::string* label_;
  state::CursorMode* cursor_;
  state::States* st_ = nullptr;
};

}  // namespace talvinor::test
