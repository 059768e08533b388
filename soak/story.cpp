/*
 * Lists each exit as its place, its zone file under "zones/" and the location it leads to. The
 * player steers towards these; wimpfen's empty zone means the edge of its picture.
 */
#include "soak/story.hpp"

namespace talvinor::soak {

const std::vector<StoryExit>& StoryExits() {
  static const std::vector<StoryExit> exits = {
      {"sponge", "sponge/exit_cave", "cave"},
      {"sponge", "sponge/exit_wimpfen", "wimpfen"},
      {"cave", "cave/exit_sponge", "sponge"},
      {"cave", "cave/exit_void", "toweroom"},
      {"wimpfen", "", "sponge"},
      {"toweroom", "toweroom/door", "toweroof"},
      {"toweroof", "toweroof/exit_room", "CREDITS"},
  };
  return exits;
}

}  // namespace talvinor::soak
