#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace talvinor::video {
class Animage;
}

namespace talvinor::state {

// The kind of view of a location.
enum ViewMode : std::int64_t {
  ViewPanorama = 0,  // free look is possible
  ViewFixed = 1,     // the flat-picture location: never free look
};

// What the player is doing; each mode belongs to one master.
enum OperMode : std::int64_t {
  ModeFreelook = 0,
  ModeFixedlook = 1,
  ModeDescribe = 2,
  ModeInventory = 3,
  ModeTalk = 4,
  ModeRead = 5,
  ModePassive = 6,  // a scripted sequence: location masters wait for done flags
};

// The shape of the pointer for one pass.
enum CursorMode : std::int64_t {
  CursorDef = 0,
  CursorLook = 1,
  CursorZone = 2,
  CursorTalk = 3,
  CursorRead = 4,
  CursorHand = 5,
  CursorTake = 6,
  CursorUse = 7,
  CursorUseon = 8,
  CursorZoomin = 9,
  CursorZoomout = 10,
  CursorExit = 11,
};

// Where a request's done flag lives: a bool of the requesting location's own record, or none.
// The master that carries the request out calls Raise once the action has ended, which sets the
// flag and forgets it, so a flag is raised at most once per request. The flag must outlive the
// request: location records do, since the location loop makes a new Control (dropping every
// pending request) before it drops the location's record.
class DoneSem {
 public:
  DoneSem() = default;
  explicit DoneSem(bool& flag) : flag_(&flag) {}

  [[nodiscard]] bool Refers() const { return flag_ != nullptr; }
  // Sets the flag, if there is one, then forgets it.
  void Raise();

 private:
  bool* flag_ = nullptr;
};

// The interaction state of the current location, shared by its masters; a new zero record
// before every location. The operations only set fields, in an order callers rely on when they
// chain them within one pass (EndTalk then StartPassive, StartPassive then DescribeSem). Each of
// the four interruptions keeps the mode it interrupted in a field of its own (no stack).
class Control {
 public:
  ViewMode View = ViewPanorama;
  OperMode Mode = ModeFreelook;
  bool Exit = false;  // ends the location's frame loop
  std::string Item;   // the item in hand, "" for none
  std::string Zone;   // label id under the pointer in this pass, "" for nothing
  CursorMode Cursor = CursorDef;

  std::vector<std::string> Descripts;  // pending description ids, the first one shown
  OperMode PreDescriptMode = ModeFreelook;
  DoneSem DescriptDoneSem;

  std::string Talker;  // also the folder of the talker's voices
  // The talker's portrait, held with the master that loaded it; none: no portrait.
  std::shared_ptr<video::Animage> TalkerPic;
  OperMode PreTalkMode = ModeFreelook;
  std::vector<std::string> Speeches;  // pending speech ids, the first one shown and voiced
  std::vector<std::string> Tells;     // reply ids offered after the speeches
  std::int64_t TellSel = 0;           // selected reply; -1: reply list not built yet
  std::string Said;                   // speech dismissed or reply chosen last, "" for none

  std::vector<std::string> Pages;  // page ids of the reading view
  OperMode PreReadMode = ModeFreelook;
  std::int64_t PageSel = 0;
  DoneSem ReadDoneSem;

  bool Rotating = false;  // requested or running
  double RotToYaw = 0;
  double RotToPitch = 0;
  std::int64_t RotDuration = 0;  // milliseconds
  bool RotCubic = false;         // smoothstep instead of linear
  DoneSem RotDoneSem;

  bool Fading = false;            // requested or running
  bool FadeOut = false;           // towards black; else from black
  std::int64_t FadeDuration = 0;  // milliseconds
  bool FadeCubic = false;
  DoneSem FadeDoneSem;

  OperMode PrePassiveMode = ModeFreelook;

  // Prepares a fresh record for the location's view: free look for a panorama, fixed look for a
  // flat picture; the look cursor. Nothing else.
  void Init(ViewMode view);

  // Queues descriptions, replacing any pending ones; their earlier done flag is dropped unraised.
  // Asked for during a description, they return to the mode that one interrupted.
  void Describe(std::vector<std::string> ids);
  void DescribeSem(DoneSem doneFlag, std::vector<std::string> ids);
  // Describes one of the three texts for an item that does not fit, picked at random.
  void DescribeUseFail();

  // Enters a conversation; a talk started during a talk keeps the mode saved by the first one.
  void StartTalk(std::string talker, std::shared_ptr<video::Animage> portrait);
  void EndTalk();
  // Queues speeches without changing the mode.
  void Speak(std::vector<std::string> ids);
  void Tell(std::vector<std::string> ids);
  // Adds replies to those of the Tell of the same pass.
  void TellMore(std::vector<std::string> ids);

  void Read(std::vector<std::string> ids);

  // Requests a view rotation or a fade; a duration of 0 ends at once at the target.
  void Rotate(DoneSem doneFlag, double toYaw, double toPitch, std::int64_t duration, bool cubic);
  void Fade(DoneSem doneFlag, std::int64_t duration, bool out, bool cubic);

  void StartPassive();
  void EndPassive();

  [[nodiscard]] bool Fixedlooking() const { return Mode == ModeFixedlook; }
  [[nodiscard]] bool Talking() const { return Mode == ModeTalk; }
  [[nodiscard]] bool Passing() const { return Mode == ModePassive; }
  [[nodiscard]] bool NoItem() const { return Item.empty(); }
};

}  // namespace talvinor::state
