#pragma once
// Sets up the script objects that the core's value conversions make and
// read (dates and streams); run once when the script engine is set up.

namespace vidadi {

void InstallScriptObjects();

}  // namespace vidadi
