/*
 * Builds the settings from config.json. It reads the file, binds each key to the Config field of
 * the same name, and decodes with the default JsonFields rules. It then overwrites NumCPU with the
 * processors this process may run on. An unreadable file or a document that does not decode fails
 * the whole load, so no half-filled Config is returned.
 */
#include "core/config/config.hpp"

#include <sched.h>

#include <algorithm>
#include <thread>

#include "core/config/jsonfields.hpp"
#include "core/low/low.hpp"

namespace talvinor::config {

namespace {
// Logical processors this process may run on (its affinity), as the render workers can use.
std::int64_t availableProcessors() {
  cpu_set_t set;
  // Process id 0 asks for the calling thread's affinity mask, and CPU_COUNT counts its set bits.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  // hardware_concurrency may report 0 when it cannot tell, so the fallback is at least 1.
  return std::max(1u, std::thread::hardware_concurrency());
}
}  // namespace

Result<Config> Load() {
  const auto text = low::ReadFile("config.json");
  if (!text) return Fail("Cannot read json file!");

  Config config;
  JsonFields fields;
  fields.Bind("AppWindowName", &config.AppWindowName);
  fields.Bind("XRes", &config.XRes);
  fields.Bind("YRes", &config.YRes);
  fields.Bind("PanFOV", &config.PanFOV);
  fields.Bind("FullScr", &config.FullScr);
  fields.Bind("FullScrDesk", &config.FullScrDesk);
  fields.Bind("VSync", &config.VSync);
  fields.Bind("Framerate", &config.Framerate);
  fields.Bind("MousePanSensit", &config.MousePanSensit);
  fields.Bind("LeftHand", &config.LeftHand);
  fields.Bind("Mute", &config.Mute);
  fields.Bind("VolSound", &config.VolSound);
  fields.Bind("VolVoice", &config.VolVoice);
  fields.Bind("VolMusic", &config.VolMusic);
  fields.Bind("Lang", &config.Lang);
  fields.Bind("NumCPU", &config.NumCPU);  // decoded like the rest, then replaced below
  if (!fields.Decode(*text)) return Fail("Cannot unmarshal json data!");

  // Whatever number the file held is discarded here.
  config.NumCPU = availableProcessors();
  return config;
}

}  // namespace talvinor::config
