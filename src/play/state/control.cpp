/*
 * Implements the Control operations, each of which only sets fields that the location's masters
 * read later. Entering describe, talk, read or passive mode saves the current mode in that
 * interruption's own Pre field, and the matching end puts it back. Rotate and Fade store a request
 * with its done flag, for the master that carries it out to Raise. Describe and Read clear their
 * done flag first, so DescribeSem sets its flag after calling Describe, or the flag would be lost.
 */
#include "play/state/control.hpp"

#include <iterator>
#include <utility>

#include "core/low/low.hpp"

namespace talvinor::state {

void DoneSem::Raise() {
  if (flag_ != nullptr) {
    *flag_ = true;
    // Forgetting the flag turns a second Raise for the same request into a no-op.
    flag_ = nullptr;
  }
}

void Control::Init(ViewMode view) {
  View = view;
  Mode = view == ViewFixed ? ModeFixedlook : ModeFreelook;
  Cursor = CursorLook;
}

void Control::Describe(std::vector<std::string> ids) {
  DescriptDoneSem = DoneSem();
  Descripts = std::move(ids);
  // A description asked for while one is showing (two in one pass, say: the look and the use of
  // one click) keeps the mode the first one interrupted, or nothing would lead back to it.
  if (Mode != ModeDescribe) PreDescriptMode = Mode;
  Mode = ModeDescribe;
}

void Control::DescribeSem(DoneSem doneFlag, std::vector<std::string> ids) {
  Describe(std::move(ids));
  DescriptDoneSem = doneFlag;
}

void Control::StartTalk(std::string talker, std::shared_ptr<video::Animage> portrait) {
  Talker = std::move(talker);
  TalkerPic = std::move(portrait);
  Said = "";
  // A talk started during a talk leaves PreTalkMode as it was, so EndTalk returns to the mode from
  // before the first talk.
  if (Mode != ModeTalk) {
    PreTalkMode = Mode;
    Mode = ModeTalk;
  }
}

void Control::EndTalk() {
  Said = "";
  Mode = PreTalkMode;
}

void Control::Speak(std::vector<std::string> ids) {
  Speeches = std::move(ids);
  Said = "";
}

void Control::Tell(std::vector<std::string> ids) {
  Tells = std::move(ids);
  TellSel = -1;
  Said = "";
}

void Control::TellMore(std::vector<std::string> ids) {
  Tells.insert(Tells.end(), std::make_move_iterator(ids.begin()),
               std::make_move_iterator(ids.end()));
}

void Control::Read(std::vector<std::string> ids) {
  ReadDoneSem = DoneSem();
  Pages = std::move(ids);
  PageSel = 0;
  // Unlike Describe, a Read during reading stores ModeRead itself here, so restoring PreReadMode
  // would give reading again.
  PreReadMode = Mode;
  Mode = ModeRead;
}

void Control::Rotate(DoneSem doneFlag, double toYaw, double toPitch, std::int64_t duration,
                     bool cubic) {
  RotDoneSem = doneFlag;
  RotToYaw = toYaw;
  RotToPitch = toPitch;
  RotDuration = duration;
  RotCubic = cubic;
  Rotating = true;
}

void Control::Fade(DoneSem doneFlag, std::int64_t duration, bool out, bool cubic) {
  FadeDoneSem = doneFlag;
  FadeDuration = duration;
  FadeOut = out;
  FadeCubic = cubic;
  Fading = true;
}

void Control::StartPassive() {
  PrePassiveMode = Mode;
  Mode = ModePassive;
}

void Control::EndPassive() { Mode = PrePassiveMode; }

void Control::DescribeUseFail() {
  Describe({low::RandStr({"use_fail1", "use_fail2", "use_fail3"})});
}

}  // namespace talvinor::state
