/*
 * Holds the colour operations on rendered pictures: filtered sampling, cropping, the tone curve
 * from linear colour to display bytes, and writing to an image file through a paint canvas.
 * WritePicture passes every channel of every pixel through ToByte, so that curve decides what the
 * written files show.
 */
#include "content/scene/picture.hpp"

#include <cmath>

#include "content/paint/canvas.hpp"

namespace talvinor::content::scene {

// Panoramas are large; this quality keeps them sharp, and the pieces drawn over them free of
// compression seams, while the data folder stays small.
constexpr float kWebpQuality = 88;

Vec3 Picture::Sample(float px, float py) const {
  // Shifting by half a pixel puts pixel centres on whole numbers: px = 0.5 reads pixel 0 exactly
  // and px = 1.0 mixes pixels 0 and 1 half and half; the clamps repeat the edge pixels beyond the
  // border.
  px = std::clamp(px - 0.5f, 0.0f, float(width - 1));
  py = std::clamp(py - 0.5f, 0.0f, float(height - 1));
  const int x0 = int(px), y0 = int(py);
  // On the last column or row, x1 or y1 equals x0 or y0, so the mix reads the edge pixel twice.
  const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
  const float fx = px - x0, fy = py - y0;
  return Mix(Mix(At(x0, y0), At(x1, y0), fx), Mix(At(x0, y1), At(x1, y1), fx), fy);
}

Picture Picture::Crop(int x, int y, int w, int h) const {
  Picture out(w, h);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) out.At(col, row) = At(x + col, y + row);
  return out;
}

int ToByte(float linear) {
  // Negative values count as 0. Linear 1.0 gives mapped 0.713, and 0.713^(1/2.2) × 255 rounds to
  // 219; large values approach 255 without passing it.
  const float mapped = 1.0f - std::exp(-std::max(linear, 0.0f) * 1.25f);
  return std::clamp(int(std::pow(mapped, 1 / 2.2f) * 255.0f + 0.5f), 0, 255);
}

Error WritePicture(const Picture& picture, const std::filesystem::path& path) {
  paint::Canvas canvas(picture.width, picture.height);
  std::uint8_t* bytes = canvas.Pixels();
  for (int y = 0; y < picture.height; ++y) {
    std::uint8_t* row = bytes + static_cast<size_t>(y) * canvas.Stride();
    for (int x = 0; x < picture.width; ++x) {
      const Vec3 c = picture.At(x, y);
      // The z channel goes to byte 0 and x to byte 2 of each four-byte pixel, with alpha 255 in
      // byte 3.
      row[x * 4 + 0] = static_cast<std::uint8_t>(ToByte(c.z));
      row[x * 4 + 1] = static_cast<std::uint8_t>(ToByte(c.y));
      row[x * 4 + 2] = static_cast<std::uint8_t>(ToByte(c.x));
      row[x * 4 + 3] = 255;
    }
  }
  canvas.MarkDirty();
  // The comparison is exact, so ".PNG" is written as WebP.
  if (path.extension() == ".png") return canvas.WritePng(path);
  return canvas.WriteWebp(path, kWebpQuality);
}

}  // namespace talvinor::content::scene
