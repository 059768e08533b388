#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/config/config.hpp"
#include "core/error.hpp"
#include "core/low/zeroed.hpp"
#include "core/video/animage.hpp"

// Only pointers to SDL's objects are kept here, declared as SDL declares them, so that the
// game's files compile without SDL's headers.
typedef struct SDL_Window SDL_Window;
typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace talvinor::test {
struct EngineProbe;
}

namespace talvinor::video {

class RayTables;
class RenderWorkers;

// A font is its index in the renderer's font list.
using Font = std::int64_t;

// A text image made by MakeStrImage with its size; a null image when nothing could be rendered.
struct StrImage {
  AnimageRef image;
  std::int64_t w = 0;
  std::int64_t h = 0;
};

// The software renderer: one pixel buffer (BGRA bytes) presented through one streaming texture.
// Drawing operations are split over files by concern: sync.cpp (frame gate, fades, screenshot),
// present.cpp (handing the buffer to SDL), pan.cpp (panorama), animage.cpp (animated images),
// text.cpp and rectline.cpp.
class Context {
 public:
  Context() = default;
  // Releases whatever Drop has not released yet.
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // Frame gate and presentation.
  void Sync(std::int64_t tick);
  void LockDraw() { drawlock = true; }
  void UnlockDraw() { drawlock = false; }
  void Clear();
  void ForceClear();
  void SetFade(bool on, std::int64_t level);
  void SetCrossfade(bool on, std::int64_t level);
  void Shotscreen();
  void DrawBlurScreenshot();
  [[nodiscard]] std::int64_t W() const { return width; }
  [[nodiscard]] std::int64_t H() const { return height; }
  [[nodiscard]] double FPS() const { return fps; }
  [[nodiscard]] std::int64_t NumCPU() const { return numcpu; }
  // Starts the render workers and the builders of the ray tables, as many as the system grants.
  // They come last in the engine's start, after the threads it cannot do without (the audio's),
  // so that a limit on threads costs speed only. Nothing draws a panorama before this.
  void StartThreads();
  void Clean();
  void Drop();

  // Panorama.
  void DrawPan(double yaw, double pitch);

  // Animated images.
  [[nodiscard]] Result<AnimageRef> LoadAnimage(const std::string& name);
  void DrawAnimage(const AnimageRef& a, std::int64_t x, std::int64_t y, bool mix, bool centred);
  void PanAnimage(const AnimageRef& a, std::int64_t x, std::int64_t y, bool mix);

  // Text and rectangles.
  [[nodiscard]] Error LoadFont(const std::string& name, std::int64_t size);
  [[nodiscard]] std::int64_t FontHeight(Font f) const;
  [[nodiscard]] StrImage MakeStrImage(Font f, const std::string& s, bool wrapped,
                                      std::int64_t wrapw, std::uint8_t r, std::uint8_t g,
                                      std::uint8_t b);
  // How many leading bytes of s fit in width pixels in font f: all of s when it fits, else the
  // longest start that does, not ending inside a character of several bytes.
  [[nodiscard]] std::size_t FitStr(Font f, const std::string& s, std::int64_t width) const;
  void DrawStrImage(const AnimageRef& a, std::int64_t x, std::int64_t y, std::uint8_t bga);
  std::pair<std::int64_t, std::int64_t> DrawStr(Font f, const std::string& s, std::int64_t x,
                                                std::int64_t y, bool clamp, std::uint8_t r,
                                                std::uint8_t g, std::uint8_t b, std::uint8_t bga);
  std::pair<std::int64_t, std::int64_t> DrawStrWrapped(Font f, const std::string& s,
                                                       std::int64_t wrapw, std::int64_t x,
                                                       std::int64_t y, bool clamp, std::uint8_t r,
                                                       std::uint8_t g, std::uint8_t b,
                                                       std::uint8_t bga);
  void DrawRect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, std::uint8_t r,
                std::uint8_t g, std::uint8_t b, std::uint8_t a, bool fill);

 private:
  friend Result<std::unique_ptr<Context>> Init(const config::Config& cfg);
  // The tests' one window onto the renderer's state.
  friend struct test::EngineProbe;

  // Start-up steps of Init; on failure Init releases what was made.
  [[nodiscard]] Error openScreen(const config::Config& cfg);
  [[nodiscard]] Error allocateBuffers();
  [[nodiscard]] Error show();
  [[nodiscard]] bool fillsOutput() const;
  void clear();
  void doFade();
  void doCrossfade();
  // Reserves the ray tables and makes the row tables; the tables themselves are built later, in
  // the background or by DrawPan when it needs one first.
  [[nodiscard]] Error precalcRays();
  void cleanAnimages();
  void drawStrImage(const AnimageRef& a, std::int64_t x, std::int64_t y, std::uint8_t bga);
  std::pair<std::int64_t, std::int64_t> drawStr(Font f, const std::string& s, bool wrapped,
                                                std::int64_t wrapw, std::int64_t x, std::int64_t y,
                                                bool clamp, std::uint8_t r, std::uint8_t g,
                                                std::uint8_t b, std::uint8_t bga);
  void closeFonts();

  bool drawlock = false;
  std::int64_t numcpu = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* screen = nullptr;
  low::ZeroedBytes pixels;
  low::ZeroedBytes screenshot;
  low::ZeroedBytes screenshotBlur;
  std::int64_t framerate = 0;
  std::int64_t lastsynctick = 0;
  std::vector<AnimageRef> animages;
  std::vector<TTF_Font*> fonts;
  low::ZeroedBytes panorama;
  double panFOV = 0;
  std::unique_ptr<RayTables> rays;
  std::vector<std::int64_t> raysrowstep;
  std::vector<std::int64_t> raysrowsign;
  bool crossfade = false;
  std::int64_t crossfadeLevel = 0;
  bool fade = false;
  std::int64_t fadeLevel = 0;
  std::int64_t numshows = 0;
  double fps = 0;
  // The render workers, kept for the life of the renderer so drawing starts no threads.
  std::unique_ptr<RenderWorkers> workers;
};

// Opens the window and makes everything the renderer needs but its threads (StartThreads).
[[nodiscard]] Result<std::unique_ptr<Context>> Init(const config::Config& cfg);

}  // namespace talvinor::video
