#pragma once

#include <cairo.h>

#include <filesystem>

#include "core/error.hpp"

namespace talvinor::content::paint {

// A cairo font face made from one font file, so that lettering in pictures comes from the
// same files the game ships, never from whatever the machine's font lookup would pick.
class FontFace {
 public:
  [[nodiscard]] static Result<FontFace> Load(const std::filesystem::path& file);
  FontFace(FontFace&& other) noexcept : face_(other.face_) { other.face_ = nullptr; }
  FontFace& operator=(FontFace&&) = delete;
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  ~FontFace();

  // Selects this face at the given pixel size on the context.
  void Use(cairo_t* cr, double size) const;

 private:
  explicit FontFace(cairo_font_face_t* face) : face_(face) {}
  cairo_font_face_t* face_;
};

// Adds the outline of `text` to the current path, centred horizontally on x with its
// baseline at y.
void CentredTextPath(cairo_t* cr, const char* text, double x, double y);

}  // namespace talvinor::content::paint
