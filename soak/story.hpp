#pragma once

#include <vector>

namespace talvinor::soak {

// One way out of a place as the story has it.
struct StoryExit {
  const char* location;
  const char* zone;  // "" for the flat picture's edge
  const char* next;
};

// Every exit of the story, place by place.
const std::vector<StoryExit>& StoryExits();

}  // namespace talvinor::soak
