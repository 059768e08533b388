#pragma once

#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

namespace talvinor::state {

// The persistent progress of one game: everything a saved game holds. The fields keep their
// names and order because the saved JSON uses them as its keys, in this order. A field added here
// must be added to EachField below too; the build stops until it is.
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

// Calls f(key, field) for every field of the progress, in their order, with the field's name as
// its key: what a saved game stores and reads back. playstate.cpp checks at compile time that
// this visits every field once, in the order they are declared.
template <class PS, class F>
requires std::same_as<std::remove_const_t<PS>, Playstate>
constexpr void EachField(PS& ps, F&& f) {
  f("Begun", ps.Begun);
  f("PrevLoc", ps.PrevLoc);
  f("Loc", ps.Loc);
  f("NextLoc", ps.NextLoc);
  f("Terminate", ps.Terminate);
  f("Items", ps.Items);
  f("CaveVisited", ps.CaveVisited);
  f("FloraTalked", ps.FloraTalked);
  f("FloraGaveTask", ps.FloraGaveTask);
  f("FloraGaveGift", ps.FloraGaveGift);
  f("WimpfenVisited", ps.WimpfenVisited);
  f("TroopTakenDraw", ps.TroopTakenDraw);
  f("RoomVisited", ps.RoomVisited);
  f("DoorOpened", ps.DoorOpened);
  f("RoofVisited", ps.RoofVisited);
  f("WellUsed", ps.WellUsed);
}

}  // namespace talvinor::state
