#pragma once

#include <map>
#include <string>

#include "core/video/animage.hpp"
#include "play/master/master.hpp"

namespace talvinor::master {

// The inventory: a dimmed grid of the items carried, scrolled by rows. The secondary button
// describes the item under the pointer, the primary button takes it into the hand, puts the
// hand's item back or combines the two; I or the pointer on a screen edge closes it. It owns
// the game's items: their pictures, their descriptions and the rules for combining them.
class Inventory final : public Master {
 public:
  // Slots are 72 pixels square on a pitch of 96.
  static constexpr std::int64_t kSlot = 72;
  static constexpr std::int64_t kPitch = 96;

  void Do() override;

  [[nodiscard]] std::int64_t Cols() const { return ncols; }
  [[nodiscard]] std::int64_t Rows() const { return nrows; }
  [[nodiscard]] std::int64_t MarginX() const { return marginX; }
  [[nodiscard]] std::int64_t MarginY() const { return marginY; }
  // Index of the item in the top-left slot.
  [[nodiscard]] std::int64_t Winstart() const { return winstart; }
  // Top-left corner of a slot in centred screen coordinates.
  [[nodiscard]] std::pair<std::int64_t, std::int64_t> SlotPos(std::int64_t row,
                                                              std::int64_t col) const;

 private:
  // Works out the grid for the screen and loads the item pictures; the first failure is
  // returned and nothing after it loads.
  [[nodiscard]] Error Prepare() override;
  void drawGrid(bool hover);
  void drawSlotFrame(std::int64_t x, std::int64_t y, bool highlighted);
  void look();
  void act();
  void combine(const std::string& held, const std::string& other);

  std::int64_t ncols = 0;
  std::int64_t nrows = 0;
  std::int64_t marginX = 0;
  std::int64_t marginY = 0;
  std::int64_t winstart = 0;  // always a multiple of ncols
  std::map<std::string, video::AnimageRef, std::less<>> itemPicts;
};

}  // namespace talvinor::master
