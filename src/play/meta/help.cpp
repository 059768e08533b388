/*
 * Shows the help screen. printState stacks the lines of help.txt down from the top-left corner,
 * and help redraws them over the menu background in each pass of runScreen until Escape returns
 * the menu's name.
 */
#include "play/meta/help.hpp"

#include <vector>

#include "core/core.hpp"
#include "core/low/low.hpp"
#include "play/colour.hpp"
#include "play/font.hpp"
#include "play/meta/local.hpp"
#include "play/meta/meta.hpp"
#include "play/meta/screen.hpp"
#include "play/state/state.hpp"

namespace talvinor::meta {

namespace {

constexpr std::int64_t kMargin = 8;
constexpr std::int64_t kGap = 4;
constexpr colour::Colour kText = colour::kLightGrey;
constexpr std::uint8_t kBoxAlpha = 192;

}  // namespace

// kMargin is left on both sides: on a 640-wide screen, w = 624 and x = -312.
printState::printState(core::Context& context)
    : ctx(context),
      w(context.VideoW() - 2 * kMargin),
      x(kMargin - (context.VideoW() >> 1)),
      y0(kMargin - (context.VideoH() >> 1)),
      y(y0),
      sh(context.FontHeight(font::FontHelp) + kGap) {}

void printState::print(const std::string& text) {
  // Clamped, so a text taller than the screen piles its last lines up at the bottom edge.
  const auto [tw, th] =
      ctx.DrawStrWrapped(font::FontHelp, text, w, x, y, true, kText.r, kText.g, kText.b, kBoxAlpha);
  (void)tw;
  // A line whose drawing reports no height still advances by sh, one font line plus the gap, so it
  // leaves a blank row.
  y += th > 0 ? th + kGap : sh;
}

void printState::reset() { y = y0; }

Result<std::string> help(core::Context& ctx, state::States& st) {
  auto local = localOf(st);
  if (!local) return std::unexpected(local.error());
  auto lines = low::ReadStrings(ctx.LangFullDir() + "/help.txt");
  if (!lines) return std::unexpected(lines.error());
  printState cursor(ctx);
  const auto draw = [&] {
    ctx.DrawAnimage((*local)->backgr, 0, 0, true, true);
    // Reset every pass, because y still holds where the previous pass's drawing ended.
    cursor.reset();
    for (const std::string& line : *lines) cursor.print(line);
  };
  return runScreen<Result<std::string>>(ctx, st, draw, [&]() -> std::optional<Result<std::string>> {
    if (!ctx.PollKey(kKeyEscape)) return std::nullopt;
    (void)ctx.PlaySound((*local)->wdrop_rev);
    return std::string("menu");
  });
}

}  // namespace talvinor::meta
