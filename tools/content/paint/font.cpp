#include "content/paint/font.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace talvinor::content::paint {

// One FreeType library for the whole run of the tool: cairo may keep scaled fonts of a
// face in its caches after we let go of it, so the library is never closed.
static FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return lib;
}

static const cairo_user_data_key_t ftFaceKey{};

static void doneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

Result<FontFace> FontFace::Load(const std::filesystem::path& file) {
  if (library() == nullptr) return Fail("Cannot start FreeType");
  FT_Face face = nullptr;
  if (FT_New_Face(library(), file.c_str(), 0, &face) != 0) {
    return Fail("Cannot open font " + file.string());
  }
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  // The FreeType face lives exactly as long as cairo's face.
  if (cairo_font_face_set_user_data(cairoFace, &ftFaceKey, face, doneFace) !=
      CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(face);
    return Fail("Cannot use font " + file.string());
  }
  return FontFace(cairoFace);
}

FontFace::~FontFace() {
  if (face_ != nullptr) cairo_font_face_destroy(face_);
}

void FontFace::Use(cairo_t* cr, double size) const {
  cairo_set_font_face(cr, face_);
  cairo_set_font_size(cr, size);
}

void CentredTextPath(cairo_t* cr, const char* text, double x, double y) {
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text, &ext);
  cairo_move_to(cr, x - ext.x_bearing - ext.width / 2, y);
  cairo_text_path(cr, text);
}

}  // namespace talvinor::content::paint
