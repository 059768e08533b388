#pragma once

#include <vector>

#include "content/scene/picture.hpp"
#include "content/scene/render.hpp"
#include "core/error.hpp"

// A piece shows an object in its states over the picture that shows its first state. It must
// hold everything the object changes (its shape, its shadows, the light it lets in), so that
// outside it every state looks like the picture under it and the piece sits without a seam.
namespace talvinor::content::scene {

// The pixels of `region` (in picture coordinates) where any state differs visibly from the
// first, grown by `margin`, joined with `cover` and kept within `picture`, the whole picture;
// every state is a render of `region`. It fails when that reaches past the region: the
// region was too small to hold the changes.
Result<Rect> ChangedArea(const std::vector<Picture>& states, Rect region, int margin, Rect cover,
                         Rect picture);

// The part `area` of a render of `region`.
Picture CropTo(const Picture& render, Rect region, Rect area);

}  // namespace talvinor::content::scene
