#include "play/meta/credits.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include "core/core.hpp"
#include "core/low/low.hpp"
#include "play/colour.hpp"
#include "play/font.hpp"
#include "play/meta/skip.hpp"
#include "play/state/state.hpp"

namespace talvinor::meta {

namespace {

// The whole text scrolls through in this time.
constexpr double kScrollMs = 89000;
constexpr colour::Colour kText = colour::kLightGrey;

// Draws the lines with the first one's top at y, each `step` below the one before; only lines
// whose top lies between one step above the top edge and the bottom edge are rendered.
void drawLines(core::Context& ctx, const std::vector<std::string>& lines, std::int64_t y,
               std::int64_t step) {
  const std::int64_t half = ctx.VideoH() >> 1;
  for (const std::string& line : lines) {
    if (y >= -half - step && y <= half) {
      const video::StrImage text =
          ctx.MakeStrImage(font::FontCredits, line, false, 0, kText.r, kText.g, kText.b);
      ctx.DrawStrImage(text.image, -(text.w >> 1), y, 0);
    }
    y += step;
  }
}

}  // namespace

Error Credits(core::Context& ctx, state::States& st) {
  st.Playstate.NextLoc = "META";
  auto lines = low::ReadStrings(ctx.LangFullDir() + "/credits.txt");
  if (!lines) return lines.error();
  const video::AnimageRef backgr = ctx.LoadAnimage("meta/backgr_credits.png").value_or(nullptr);
  (void)ctx.LoadPlayMusic("stfoland");

  // The clock as the previous location left it: the scroll starts from that moment.
  const std::int64_t t0 = ctx.GetTime();
  const std::int64_t height = ctx.VideoH();
  const auto n = static_cast<std::int64_t>(lines->size());
  const std::int64_t step = ctx.FontHeight(font::FontCredits) + 2;
  // From the first line's top at the bottom edge to the last line's top one step above the top.
  const auto travel = static_cast<double>(n * step + height);

  return runSkippable(ctx, st, [&] {
    ctx.DrawAnimage(backgr, 0, 0, true, true);
    const double f = static_cast<double>(ctx.GetTime() - t0) / kScrollMs;
    if (f > 1) return false;
    drawLines(ctx, *lines, (height >> 1) - static_cast<std::int64_t>(travel * f), step);
    return true;
  });
}

}  // namespace talvinor::meta
