#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "core/core.hpp"
#include "play/locs/passes.hpp"
#include "play/master/master.hpp"
#include "play/play.hpp"
#include "play/state/state.hpp"
#include "support/driver.hpp"

namespace talvinor::test {

// A master that runs the test's own code in its place of the list.
class Probe final : public master::Master {
 public:
  using Fn = std::function<void(core::Context&, state::States&)>;
  explicit Probe(Fn onDo, Fn onStart = {}) : onDo_(std::move(onDo)), onStart_(std::move(onStart)) {}

  void Do() override { onDo_(*ctx_, *st_); }
  [[nodiscard]] Error Start(core::Context& ctx, state::States& st) override {
    ctx_ = &ctx;
    st_ = &st;
    if (onStart_) onStart_(ctx, st);
    return {};
  }
  void Stop() override {}

 private:
  Fn onDo_;
  Fn onStart_;
  core::Context* ctx_ = nullptr;
  state::States* st_ = nullptr;
};

// A location on the pattern of the game's own: the texts of "sponge.json", the stand-in
// panorama, the given view, the
// test's masters before the common ones and its probes after them. `masters` shows the running
// list to the test.
struct TestLocation {
  state::ViewMode view = state::ViewPanorama;
  // Tests that look at no pixels skip the large picture.
  bool panorama = true;
  std::function<void(master::Mastermind&)> own;
  std::function<void(master::Mastermind&)> after;
  master::Mastermind* masters = nullptr;

  // The location function; the TestLocation must outlive the run.
  play::LocationFn Fn() {
    return [this](core::Context& ctx, state::States& st) -> Error {
      if (Error err = ctx.LangAdd("sponge.json")) return err;
      st.Control.Init(view);
      if (panorama) {
        if (auto pano = ctx.LoadAnimage("planesph/planesph.webp")) {
          ctx.PanAnimage(*pano, 0, 0, false);
        }
      }
      if (view == state::ViewPanorama) {
        ctx.UnlockOrient();
      } else {
        ctx.LockOrient();
      }
      master::Mastermind mm;
      masters = &mm;
      if (own) own(mm);
      mm.AddCommons();
      if (after) after(mm);
      if (Error err = mm.Start(ctx, st)) return err;
      locs::RunPanoramaPasses(ctx, st, mm);
      masters = nullptr;
      return {};
    };
  }

  // The running master of type M, or nullptr.
  template <class M>
  M* Find() const {
    if (masters == nullptr) return nullptr;
    for (const auto& m : masters->masters) {
      if (auto* found = dynamic_cast<M*>(m.get())) return found;
    }
    return nullptr;
  }
};

// Ends the script with F10, which leaves the location, and plays the location through it; the
// run must end without an error.
inline void PlayAndQuit(Driver& d, TestLocation& loc, Script s) {
  s.Pass().Key(SDL_SCANCODE_F10);
  const Error err = d.RunLocation(loc.Fn(), std::move(s));
  ASSERT_FALSE(err) << err.Message();
}

}  // namespace talvinor::test
