#pragma once
// Bundles and their resource files.
//
// A bundle is the folder that holds a plug-in's shared object (or the
// program), with its resource folder. Opening a bundle's resource map gives
// a resource file number; one file is current at a time, and loaders of
// resources (strings, icons, layouts) read the current file's folder.

#include <cstdint>
#include <filesystem>

#include "verd_plugin.h"

struct VerdBundleRec {
  std::filesystem::path folder;
  std::filesystem::path resources;
};

namespace verdant {

/// The host's own resource file: current until a plug-in makes its own so.
inline constexpr std::int16_t kHostResourceFile = 0;

/// A bundle that lives until the process ends.
VerdBundle MakeBundle(std::filesystem::path folder, std::filesystem::path resources);
/// The bundle of a plug-in's shared object: its resources are in
/// share/<name> beside the plugins folder (share/vidadi for Vidadi.so).
VerdBundle BundleOfPlugin(const std::filesystem::path& sharedObject);

/// The resource file of a bundle, opened on first request; raises
/// kErrBadParameter for a null bundle and a file error when its resource
/// folder does not exist.
std::int16_t OpenResourceMap(VerdBundle bundle);
std::int16_t CurrentResourceFile();
/// Makes a resource file current; raises kErrBadParameter for a number that
/// was never opened.
void UseResourceFile(std::int16_t file);
/// The folder of a resource file (empty for the host's own when it has
/// none), and of the current one.
std::filesystem::path ResourceFolder(std::int16_t file);
std::filesystem::path CurrentResourceFolder();

/// Where the host's resources are: share/verdant beside bin/.
void SetHostResourceFolder(std::filesystem::path folder);

}  // namespace verdant
