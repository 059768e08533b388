/*
 * Drives the conversation screen while the mode is ModeTalk. Each pass shows either the front
 * speech or, once no speech is queued, the reply list. A speech is built and voiced in one pass
 * and drawn from the next until a button dismisses it. The reply images are cached in tellImgs and
 * rebuilt whenever their count no longer matches the queued replies.
 */
#include "play/master/talk.hpp"

#include <algorithm>
#include <string>

#include "core/core.hpp"
#include "play/font.hpp"
#include "play/master/keys.hpp"
#include "play/state/state.hpp"

namespace talvinor::master {

namespace {

// A missing image counts as 0 high, so it adds no row height.
std::int64_t heightOf(const video::AnimageRef& image) { return image ? image->H0() : 0; }

}  // namespace

void Talk::Do() {
  const state::Control& control = st->Control;
  if (control.Mode != state::ModeTalk) return;
  // Speeches come first; the replies wait until none is queued.
  if (!control.Speeches.empty()) {
    doSpeech();
  } else if (!control.Tells.empty()) {
    doTells();
  }
}

void Talk::doSpeech() {
  state::Control& control = st->Control;
  if (!speechBuilt) {
    // The first pass of a speech builds and voices it and shows nothing yet.
    speechImg = ctx->MakeStrImage(font::FontTalk, ctx->LangGet(control.Speeches.front()), true,
                                  ctx->VideoW() - 160, 240, 240, 240)
                    .image;
    speechBuilt = true;
    (void)ctx->LoadPlayVoice(control.Talker + "/" + control.Speeches.front());  // may be silent
    return;
  }
  drawTalkerPic();
  drawTalkerSpeech();
  // Secondary dismisses only the front speech. Middle drops the rest of the queue, leaving the
  // last queued speech in Said.
  if (ctx->PollBtn(kBtnSecondary)) {
    control.Said = control.Speeches.front();
    control.Speeches.erase(control.Speeches.begin());
  } else if (ctx->PollBtn(kBtnMiddle)) {
    control.Said = control.Speeches.back();
    control.Speeches.clear();
  } else {
    return;
  }
  // Cleared so the next front speech is built and voiced afresh, with the old voice stopped.
  speechImg.reset();
  speechBuilt = false;
  (void)ctx->StopVoice();
}

void Talk::doTells() {
  state::Control& control = st->Control;
  // Replies added after the list was built have no images yet: the list is built again, so it
  // is never drawn with fewer rows than replies.
  if (control.TellSel < 0 || tellImgs[0].size() != control.Tells.size()) {
    buildTells();
    return;
  }
  drawTalkerPic();
  drawTells();
  const std::int64_t d = ctx->PollWheel();
  const auto count = static_cast<std::int64_t>(control.Tells.size());
  // A wheel step with d > 0 moves the highlight up and one with d < 0 moves it down, always within
  // 0 to count - 1.
  if (d > 0 && control.TellSel > 0) --control.TellSel;
  if (d < 0 && control.TellSel + 1 < count) ++control.TellSel;
  if (ctx->PollBtn(kBtnPrimary)) {
    // Tells and TellSel are left as they are, so the list stays on screen until other code changes
    // it.
    control.Said = control.Tells[static_cast<std::size_t>(control.TellSel)];
  }
}

void Talk::buildTells() {
  state::Control& control = st->Control;
  for (auto& images : tellImgs) images.clear();
  const std::int64_t wrap = ctx->VideoW() - 24;
  for (std::size_t i = 0; i < control.Tells.size(); ++i) {
    const std::string row = std::to_string(i + 1) + ". " + ctx->LangGet(control.Tells[i]);
    tellImgs[0].push_back(ctx->MakeStrImage(font::FontTalk, row, true, wrap, 144, 144, 144).image);
    tellImgs[1].push_back(ctx->MakeStrImage(font::FontTalk, row, true, wrap, 240, 240, 240).image);
  }
  // A rebuild for appended replies keeps the highlight where it was.
  const auto last = static_cast<std::int64_t>(control.Tells.size()) - 1;
  // doTells only gets here with replies queued, so last is at least 0. A first build clamps
  // TellSel from -1 to 0; with three replies, a TellSel of 5 becomes 2.
  control.TellSel = std::clamp<std::int64_t>(control.TellSel, 0, last);
}

void Talk::drawTalkerPic() {
  const video::AnimageRef& portrait = st->Control.TalkerPic;
  if (!portrait) return;
  ctx->DrawAnimage(portrait, 8 - ctx->VideoW() / 2, 8 - ctx->VideoH() / 2, true, false);
}

void Talk::drawTalkerSpeech() {
  const std::int64_t w = speechImg ? speechImg->W0() : 0;
  const std::int64_t h = speechImg ? speechImg->H0() : 0;
  const std::int64_t left = -(ctx->VideoW() / 2);
  const std::int64_t top = -(ctx->VideoH() / 2);
  // On a 640-wide screen left is -320, so the frame sits at x = -176 and the text, 4 pixels in,
  // sits at -172.
  drawShadedFrame(*ctx, 144 + left, 8 + top, w, h, true, 240);
  ctx->DrawStrImage(speechImg, 148 + left, 12 + top, 0);
}

void Talk::drawTells() {
  const state::Control& control = st->Control;
  std::int64_t total = 0;
  for (const auto& image : tellImgs[0]) total += heightOf(image);
  const std::int64_t w = ctx->VideoW();
  const std::int64_t h = ctx->VideoH();
  // The fill is total + 8 high, running from h/2 - 16 - total down to h/2 - 8, so the box ends 8
  // pixels above the bottom edge.
  drawShadedFrame(*ctx, 8 - w / 2, h / 2 - 16 - total, w - 24, total, true, 240);
  std::int64_t y = h / 2 - 16 - total;
  for (std::size_t i = 0; i < tellImgs[0].size(); ++i) {
    const bool highlighted = static_cast<std::int64_t>(i) == control.TellSel;
    const video::AnimageRef& image = tellImgs[highlighted ? 1 : 0][i];
    ctx->DrawStrImage(image, 12 - w / 2, y + 4, 0);
    y += heightOf(image);
  }
}

}  // namespace talvinor::master
