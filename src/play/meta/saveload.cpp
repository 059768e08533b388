#include "play/meta/saveload.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/core.hpp"
#include "play/font.hpp"
#include "play/meta/keys.hpp"
#include "play/meta/local.hpp"
#include "play/meta/meta.hpp"
#include "play/meta/screen.hpp"
#include "play/state/state.hpp"

namespace talvinor::meta {

namespace {
constexpr std::int64_t kTitleWidth = 120;

class SaveLoad {
 public:
  SaveLoad(core::Context& ctx, state::States& st, Local& local, bool load)
      : ctx_(ctx),
        st_(st),
        local_(local),
        load_(load),
        w_(ctx.VideoW()),
        h_(ctx.VideoH()),
        fh_(ctx.FontHeight(font::FontMenu)),
        // A screen too low for a row still shows the selected one, so the keys keep working.
        nrows_(std::max<std::int64_t>(1, (h_ - 2 * fh_) / std::max<std::int64_t>(1, fh_))),
        title_(ctx.LangGet(load ? "meta_load" : "meta_save")) {}

  Result<std::string> Run() {
    return runScreen<Result<std::string>>(
        ctx_, st_, [this] { draw(); },
        [this]() -> std::optional<Result<std::string>> {
          auto next = typing_ ? pollTyping() : pollBrowsing();
          if (!next) return std::unexpected(next.error());
          if (*next) return **next;
          return std::nullopt;
        });
  }

 private:
  void draw() {
    ctx_.DrawAnimage(local_.backgr, 0, 0, true, true);
    drawFramedCenteredStr(ctx_, 0, fh_ - h_ / 2, kTitleWidth, fh_, title_, typing_);
    for (std::int64_t i = 0; i < nrows_; ++i) {
      const std::int64_t n = top_ + i;
      const std::int64_t y = (i + 2) * fh_ - h_ / 2 + 3;
      const auto saved = local_.savenames.find(n);
      if (typing_ && n == sel_) {
        drawFramedLeftStr(ctx_, 8 - w_ / 2, y, rowWidth(), fh_, typingRow(name_), true, true);
      } else {
        const bool named = saved != local_.savenames.end();
        drawFramedLeftStr(ctx_, 8 - w_ / 2, y, rowWidth(), fh_,
                          std::to_string(n) + ". " + (named ? saved->second : ""), n == sel_,
                          named);
      }
    }
  }

  std::int64_t rowWidth() const { return w_ - 16; }
  // The selected row while a name is typed: the underscore stands for the cursor.
  std::string typingRow(const std::string& name) const {
    return std::to_string(sel_) + ". " + name + "_";
  }
  // A typed name grows up to the longest name a slot keeps; its row shows what fits of it.
  bool takes(const std::string& typed) const {
    return name_.size() + typed.size() <= kMaxNameLength;
  }

  bool pressed(std::int64_t key, std::int64_t twin) {
    return ctx_.PollKey(key) || ctx_.PollKey(twin);
  }

  // The name of the screen to go to, or none to stay.
  using Next = Result<std::optional<std::string>>;

  // Each key is polled in every pass.
  Next pollBrowsing() {
    if (ctx_.PollKey(kKeyEscape)) {
      (void)ctx_.PlaySound(local_.wdrop_rev);
      return std::string("menu");
    }
    if (pressed(kKeyHome, kKeyPad7) && sel_ > 1) {
      sel_ = 1;
      top_ = 1;
      playtick(ctx_, local_);
    }
    if (pressed(kKeyDown, kKeyPad2)) {
      ++sel_;
      if (sel_ >= top_ + nrows_) top_ += nrows_;
      playtick(ctx_, local_);
    }
    if (pressed(kKeyPageDown, kKeyPad3)) {
      top_ += nrows_;
      sel_ += nrows_;
      playtick(ctx_, local_);
    }
    if (pressed(kKeyPageUp, kKeyPad9) && top_ > nrows_) {
      top_ -= nrows_;
      sel_ -= nrows_;
      playtick(ctx_, local_);
    }
    if (pressed(kKeyUp, kKeyPad8) && sel_ > 1) {
      --sel_;
      if (sel_ < top_) top_ -= nrows_;
      playtick(ctx_, local_);
    }
    if (pressed(kKeyReturn, kKeyPadEnter)) {
      if (load_) {
        if (local_.savenames.contains(sel_)) {
          // A load names the next location: "META" ends.
          if (Error err = doLoad(ctx_, st_, sel_)) return std::unexpected(err);
          return std::string();
        }
      } else {
        (void)ctx_.PlaySound(local_.sonar);
        typing_ = true;
        name_.clear();
      }
    }
    return std::nullopt;
  }

  // All four are polled in every typing pass, also after one of them has ended the typing.
  Next pollTyping() {
    if (ctx_.PollKey(kKeyEscape)) typing_ = false;
    if (pressed(kKeyReturn, kKeyPadEnter)) {
      if (!name_.empty()) {
        if (Error err = doSave(ctx_, st_, sel_, name_)) return std::unexpected(err);
        local_.savenames[sel_] = name_;
        (void)ctx_.PlaySound(local_.steam);
      }
      typing_ = false;
    }
    if (ctx_.PollKey(kKeyBackspace) && !name_.empty()) {
      name_.pop_back();
      (void)ctx_.PlaySound(local_.zippo_rev);
    }
    if (const std::string typed = ctx_.PollSym128(); !typed.empty() && takes(typed)) {
      name_ += typed;
      (void)ctx_.PlaySound(local_.zippo);
    }
    return std::nullopt;
  }

  core::Context& ctx_;
  state::States& st_;
  Local& local_;
  const bool load_;
  const std::int64_t w_, h_, fh_, nrows_;
  const std::string title_;
  std::int64_t sel_ = 1;
  std::int64_t top_ = 1;
  bool typing_ = false;
  std::string name_;
};
}  // namespace

Result<std::string> saveload(core::Context& ctx, state::States& st, bool load) {
  auto local = localOf(st);
  if (!local) return std::unexpected(local.error());
  return SaveLoad(ctx, st, **local, load).Run();
}

}  // namespace talvinor::meta
