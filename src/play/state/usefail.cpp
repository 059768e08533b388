#include <string>
#include <vector>

#include "play/state/control.hpp"

// The engine's pick from a list of texts, with the program's one random source.
// TODO(merge): replace with #include "core/low/low.hpp" once the engine utilities are in.
namespace talvinor::low {
std::string RandStr(const std::vector<std::string>& texts);
}

namespace talvinor::state {

void Control::DescribeUseFail() {
  Describe({low::RandStr({"use_fail1", "use_fail2", "use_fail3"})});
}

}  // namespace talvinor::state
