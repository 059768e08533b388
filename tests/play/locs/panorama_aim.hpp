#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/core.hpp"
#include "core/video/pan.hpp"
#include "core/video/video_local.hpp"
#include "play/master/master.hpp"
#include "play/state/state.hpp"
#include "support/driver.hpp"
#include "support/engine_probe.hpp"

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

// The colour 0xRRGGBB of a panorama texel.
inline std::uint32_t PanoramaTexel(core::Context& ctx, std::int64_t x, std::int64_t y) {
  return RgbOf(EngineProbe::panorama(*ctx.Video).data() + (y * video::kPanWidth + x) * 4);
}

// The share of a picture's opaque pixels, every 16th of each row and column, that the panorama
// shows with the picture's top-left corner at texel (x, y): near 1 where it was painted and still
// lies (pieces painted over it take a little), near 0 where another picture lies.
inline double PanoramaShare(core::Context& ctx, const video::Frame& picture, std::int64_t x,
                            std::int64_t y) {
  int shown = 0, compared = 0;
  for (std::int64_t py = 0; py < picture.height && y + py < video::kPanHeight; py += 16) {
    for (std::int64_t px = 0; px < picture.width && x + px < video::kPanWidth; px += 16) {
      const std::uint8_t* p = picture.pixels.data() + (py * picture.width + px) * 4;
      if (p[3] != 255) continue;
      ++compared;
      // Painting an opaque picture leaves a rounding step.
      shown += ColoursNear(PanoramaTexel(ctx, x + px, y + py), RgbOf(p)) ? 1 : 0;
    }
  }
  return compared == 0 ? 0 : static_cast<double>(shown) / compared;
}

// The same for a location's panorama picture, painted from the top-left corner.
inline double PanoramaShare(core::Context& ctx, const std::string& picture) {
  auto frame = video::loadFrame("animages/" + picture);
  return frame ? PanoramaShare(ctx, *frame, 0, 0) : 0;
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
