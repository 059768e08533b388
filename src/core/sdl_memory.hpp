#pragma once

namespace talvinor::core {

// Makes SDL and its libraries (pictures, fonts, sound) take their big blocks, above all the
// decoded and converted pictures of a location, from mappings on huge pages (see
// core/low/bigblocks.hpp); smaller ones still come from the C library. Once per process, before
// SDL starts: blocks SDL took before are still freed where they came from.
void UseBigBlocksForSdl();

}  // namespace talvinor::core
