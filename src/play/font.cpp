/*
 * Loads each kFonts entry into the context in list order and stops at the first error.
 */
#include "play/font.hpp"

#include "core/core.hpp"

namespace talvinor::font {

Error LoadFonts(core::Context& ctx) {
  for (const FontFile& f : kFonts) {
    if (Error err = ctx.LoadFont(f.file, f.size)) return err;
  }
  return {};
}

}  // namespace talvinor::font
