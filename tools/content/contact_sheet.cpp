/*
 * Loads each made picture back from disk into a cairo surface, places them in rows that wrap at
 * the sheet width, then paints a title and, for each picture, a checkerboard, the picture and its
 * label, and writes one PNG. Entry i of `pictures`, `places` and `made` is the same picture. A
 * failed load returns before anything is written.
 */
#include "content/contact_sheet.hpp"

#include <webp/decode.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "content/paint/canvas.hpp"
#include "content/paint/font.hpp"

namespace talvinor::content {

namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Reads the whole file and decodes it to BGRA, which matches cairo's ARGB32 byte order on
// little-endian machines. A file that cannot be opened gives no bytes, so the decode fails with
// "Cannot decode".
Result<SurfacePtr> loadWebp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  int w = 0, h = 0;
  std::uint8_t* rgba = WebPDecodeBGRA(bytes.data(), bytes.size(), &w, &h);
  if (rgba == nullptr) return Fail("Cannot decode " + path.string());
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), cairo_surface_destroy);
  std::uint8_t* dst = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = rgba + (static_cast<size_t>(y) * w + x) * 4;
      std::uint8_t* q = dst + static_cast<size_t>(y) * stride + x * 4;
      // Cairo's ARGB32 holds premultiplied colour: a channel of 200 under alpha 128 is stored as
      // 200 * 128 / 255 = 100.
      for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(p[c] * p[3] / 255);
      q[3] = p[3];
    }
  }
  WebPFree(rgba);
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

Result<SurfacePtr> loadPicture(const std::filesystem::path& path) {
  if (path.extension() == ".webp") return loadWebp(path);
  SurfacePtr surface(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return Fail("Cannot read " + path.string());
  }
  return surface;
}

constexpr int kSheetWidth = 1360;
constexpr int kGap = 16;
constexpr int kLabelHeight = 18;

}  // namespace

Error WriteContactSheet(const std::filesystem::path& dataDir, const Made& made,
                        const std::filesystem::path& sheet) {
  std::vector<SurfacePtr> pictures;
  for (const MadePicture& pic : made) {
    Result<SurfacePtr> surface = loadPicture(dataDir / pic.path);
    if (!surface) return surface.error();
    pictures.push_back(std::move(*surface));
  }
  // Lay the pictures out in rows, left to right.
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  // The first row starts 40 pixels lower to leave room for the title line drawn at kGap + 20.
  int x = kGap, y = kGap + 40, rowHeight = 0;
  for (size_t i = 0; i < pictures.size(); ++i) {
    cairo_surface_t* pic = pictures[i].get();
    // The label is set in a monospace of about 7 pixels a letter.
    const int labelWidth = static_cast<int>(made[i].label.size()) * 7;
    // A cell is as wide as its picture or its label, whichever is larger; "cursor zoom out" needs
    // 15 * 7 = 105 pixels.
    const int w = std::max(cairo_image_surface_get_width(pic), labelWidth);
    const int h = cairo_image_surface_get_height(pic) + kLabelHeight;
    // Wraps only when the cell would pass the right gap and is not already first in its row, so a
    // picture that is too wide still gets a row of its own. A 72-wide cell at x = 1300 would end
    // at 1372 > 1344, so it moves down.
    if (x + w > kSheetWidth - kGap && x > kGap) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    places.push_back({x, y});
    x += w + kGap;
    rowHeight = std::max(rowHeight, h);
  }
  // The height covers the last row, whose height was never added to y, plus a bottom gap.
  paint::Canvas canvas(kSheetWidth, y + rowHeight + kGap);
  cairo_t* cr = canvas.Cr();
  cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
  cairo_paint(cr);
  Result<paint::FontFace> font = paint::FontFace::Load(dataDir / "fonts" / "hack.ttf");
  if (!font) return font.error();
  font->Use(cr, 20);
  cairo_set_source_rgb(cr, 0.95, 0.9, 0.75);
  cairo_move_to(cr, kGap, kGap + 20);
  cairo_show_text(cr, "Talvinor: pictures of the common content, at real size");
  font->Use(cr, 11);
  for (size_t i = 0; i < pictures.size(); ++i) {
    cairo_surface_t* pic = pictures[i].get();
    const int w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
    // A checkerboard behind each picture shows its transparency.
    for (int cy = 0; cy < h; cy += 8) {
      for (int cx = 0; cx < w; cx += 8) {
        // Alternates two greys by the parity of the 8-pixel cell index; the min below trims the
        // last cells to the picture's edge.
        const double shade = ((cx / 8 + cy / 8) % 2 == 0) ? 0.30 : 0.36;
        cairo_set_source_rgb(cr, shade, shade, shade);
        cairo_rectangle(cr, places[i].x + cx, places[i].y + cy, std::min(8, w - cx),
                        std::min(8, h - cy));
        cairo_fill(cr);
      }
    }
    cairo_set_source_surface(cr, pic, places[i].x, places[i].y);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    cairo_move_to(cr, places[i].x, places[i].y + h + 13);
    cairo_show_text(cr, made[i].label.c_str());
  }
  return canvas.WritePng(sheet);
}

}  // namespace talvinor::content
