#include "play/master/telemetry.hpp"

#include <cstdio>

#include "core/core.hpp"
#include "play/font.hpp"
#include "play/master/keys.hpp"
#include "play/state/state.hpp"

namespace talvinor::master {

namespace {

template <class... Args>
std::string format(const char* pattern, Args... args) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, args...);
  return text;
}

}  // namespace

Error Telemetry::Prepare() {
  fh = ctx->FontHeight(font::FontTelemetry);
  return {};
}

std::vector<std::string> Telemetry::Lines() const {
  if (!show) return {};
  std::vector<std::string> lines{format("FPS = %.2f", ctx->VideoFPS())};
  // A flat picture has no orientation worth showing.
  if (st->Control.View != state::ViewPanorama) return lines;
  const auto [yaw, pitch] = ctx->Orient();
  lines.push_back(format("yaw = %.2f, pitch = %.2f", yaw, pitch));
  if (st->Control.Mode == state::ModeFixedlook) {
    const auto [phi, theta] = ctx->Dir();
    lines.push_back(format("phi = %.2f, theta = %.2f", phi, theta));
  }
  lines.push_back(format("CPUs = %lld", static_cast<long long>(ctx->VideoNumCPU())));
  return lines;
}

void Telemetry::Do() {
  if (ctx->PollKey(kKeyT)) show = !show;
  std::int64_t y = 8 - ctx->VideoH() / 2;
  for (const std::string& text : Lines()) {
    // Not clamped: the overlay keeps its place even when a line is wider than the screen.
    ctx->DrawStr(font::FontTelemetry, text, 8 - ctx->VideoW() / 2, y, false, 255, 255, 255, 192);
    y += fh;
  }
}

}  // namespace talvinor::master
