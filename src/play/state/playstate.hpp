#pragma once

#include <string>
#include <vector>

namespace talvinor::state {

// The persistent progress of one game: everything a saved game holds. The fields keep their
// names and order because the saved JSON uses them as its keys, in this order.
class Playstate {
 public:
  bool Begun = false;  // the opening of a new game has started
  std::string PrevLoc;
  std::string Loc;
  std::string NextLoc;
  bool Terminate = false;          // ends the location loop
  std::vector<std::string> Items;  // the inventory, in the order the items were added

  // Story flags: each goes from false to true once and never back.
  bool CaveVisited = false;
  bool FloraTalked = false;
  bool FloraGaveTask = false;
  bool FloraGaveGift = false;
  bool WimpfenVisited = false;
  bool TroopTakenDraw = false;
  bool RoomVisited = false;
  bool DoorOpened = false;
  bool RoofVisited = false;
  bool WellUsed = false;

  // The state at program start, on a new record: the intro comes first, nothing carried.
  void Init();
  // A new game, on a new record; a load applies it too, so keys missing from a save keep these.
  void Begin();
  // Appends the item; the same name may be carried more than once.
  void AddItem(const std::string& name);
  // Removes the first item equal to the name, keeping the order of the others; else nothing.
  void RemItem(const std::string& name);

  // Field by field, the items in their order.
  bool operator==(const Playstate&) const = default;
};

}  // namespace talvinor::state
