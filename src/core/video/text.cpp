/*
 * Loads TrueType fonts into the context's font list, renders UTF-8 text into single-frame images
 * with SDL_ttf, finds how much of a text fits a width, and draws text over a translucent black
 * box. A Font is an index into that list, and every method checks it against the list's size. The
 * public drawing methods return early while drawing is locked and take positions relative to the
 * screen centre; the private ones take screen coordinates.
 */
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/low/low.hpp"
#include "core/video/rectline.hpp"
#include "core/video/video.hpp"
#include "core/video/video_local.hpp"

namespace talvinor::video {

// The file is checked against the media size limit before SDL_ttf opens it; on success the font's
// index is the list's old size.
Error Context::LoadFont(const std::string& name, std::int64_t size) {
  const std::string path = "fonts/" + name;
  if (Error err = low::CheckPlainFile(path, low::kMaxMediaBytes)) return err;
  TTF_Font* font = TTF_OpenFont(path.c_str(), static_cast<int>(size));
  if (!font) return Error(TTF_GetError());
  fonts.push_back(font);
  return {};
}

// An index outside the list gives height 0.
std::int64_t Context::FontHeight(Font f) const {
  if (f < 0 || f >= static_cast<Font>(fonts.size())) return 0;
  return TTF_FontHeight(fonts[static_cast<size_t>(f)]);
}

StrImage Context::MakeStrImage(Font f, const std::string& s, bool wrapped, std::int64_t wrapw,
                               std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // An empty text or a bad font gives an image-less StrImage, which drawStr treats as nothing
  // drawn.
  if (s.empty() || f < 0 || f >= static_cast<Font>(fonts.size())) return {};
  TTF_Font* font = fonts[static_cast<size_t>(f)];
  const SDL_Color colour{r, g, b, 255};
  SDL_Surface* surface =
      wrapped ? TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), colour, static_cast<Uint32>(wrapw))
              : TTF_RenderUTF8_Blended(font, s.c_str(), colour);
  if (!surface) return {};
  auto image = std::make_shared<Animage>();
  // The frame takes the surface's size, and its pixels are copied out before the surface is freed.
  Frame& frame = image->frames.emplace_back(Frame::OfSize(surface->w, surface->h));
  surface32topixels(surface, frame.pixels);
  SDL_FreeSurface(surface);
  return {image, frame.width, frame.height};
}

std::size_t Context::FitStr(Font f, const std::string& s, std::int64_t width) const {
  if (f < 0 || f >= static_cast<Font>(fonts.size())) return s.size();  // nothing is drawn
  TTF_Font* font = fonts[static_cast<size_t>(f)];
  const auto fits = [&](std::size_t n) {
    int w = 0;
    // A failed measurement counts as not fitting, so the search only moves down.
    return TTF_SizeUTF8(font, s.substr(0, n).c_str(), &w, nullptr) == 0 && w <= width;
  };
  if (fits(s.size())) return s.size();
  // A text is cut only where a character starts: a start that ends inside one is measured with a
  // wide mark in its place, which would mislead the search.
  std::vector<std::size_t> cuts{0};
  // Bytes of the form 10xxxxxx continue a UTF-8 character; every other byte starts one. For "aé"
  // (bytes 61 C3 A9) the cuts are {0, 1, 3}.
  for (std::size_t i = 1; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) cuts.push_back(i);
  cuts.push_back(s.size());
  // A longer start is never narrower: the longest that fits lies from cut lo, which fits (or is
  // the empty start), to below cut hi, which does not.
  std::size_t lo = 0;
  std::size_t hi = cuts.size() - 1;
  // Example with cuts {0, 1, 3}: lo 0, hi 2, mid 1; if "a" fits, lo becomes 1, the loop ends and 1
  // is returned.
  while (hi - lo > 1) {
    const std::size_t mid = lo + (hi - lo) / 2;
    (fits(cuts[mid]) ? lo : hi) = mid;
  }
  return cuts[lo];
}

void Context::DrawStrImage(const AnimageRef& a, std::int64_t x, std::int64_t y, std::uint8_t bga) {
  if (drawlock || !a) return;
  // Example: on a screen 1920 wide, x 0 becomes column 960.
  drawStrImage(a, x + (width >> 1), y + (height >> 1), bga);
}

void Context::drawStrImage(const AnimageRef& a, std::int64_t x, std::int64_t y, std::uint8_t bga) {
  // The box has the size of the image's first frame and is black blended at alpha bga; the text
  // goes over it.
  putFillRect(pixels, width, height, x, y, a->W0(), a->H0(), 0, 0, 0, bga);
  a->put(pixels, width, height, x, y, false, false);
}

std::pair<std::int64_t, std::int64_t> Context::DrawStr(Font f, const std::string& s, std::int64_t x,
                                                       std::int64_t y, bool clamp, std::uint8_t r,
                                                       std::uint8_t g, std::uint8_t b,
                                                       std::uint8_t bga) {
  if (drawlock || f < 0 || f >= static_cast<Font>(fonts.size())) return {0, 0};
  return drawStr(f, s, false, 0, x + (width >> 1), y + (height >> 1), clamp, r, g, b, bga);
}

std::pair<std::int64_t, std::int64_t> Context::DrawStrWrapped(Font f, const std::string& s,
                                                              std::int64_t wrapw, std::int64_t x,
                                                              std::int64_t y, bool clamp,
                                                              std::uint8_t r, std::uint8_t g,
                                                              std::uint8_t b, std::uint8_t bga) {
  if (drawlock || f < 0 || f >= static_cast<Font>(fonts.size())) return {0, 0};
  return drawStr(f, s, true, wrapw, x + (width >> 1), y + (height >> 1), clamp, r, g, b, bga);
}

std::pair<std::int64_t, std::int64_t> Context::drawStr(Font f, const std::string& s, bool wrapped,
                                                       std::int64_t wrapw, std::int64_t x,
                                                       std::int64_t y, bool clamp, std::uint8_t r,
                                                       std::uint8_t g, std::uint8_t b,
                                                       std::uint8_t bga) {
  if (s.empty()) return {0, 0};
  const StrImage text = MakeStrImage(f, s, wrapped, wrapw, r, g, b);
  if (!text.image) return {0, 0};
  if (clamp) {
    // Moves the box inside the screen; a text larger than the screen starts at its edge.
    x = std::max(std::min(x, width - text.w), std::int64_t{0});
    y = std::max(std::min(y, height - text.h), std::int64_t{0});
  }
  drawStrImage(text.image, x, y, bga);
  return {text.w, text.h};
}

void Context::closeFonts() {
  // Emptying the list makes every old Font index fail the range checks.
  for (TTF_Font* font : fonts) TTF_CloseFont(font);
  fonts.clear();
}

}  // namespace talvinor::video
