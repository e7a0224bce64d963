#pragma once
// Extensions: the host's record of one loaded plug-in.

#include <string>

#include "verd_types.h"

struct VerdExtensionRec {
  std::string origin;  // the shared object, or a description of a linked-in entry
  std::string name;    // from the plug-in's handshake record, once registered
};

namespace verdant {

/// A new extension record; lives until the process ends.
VerdExtension NewExtension(std::string origin);

}  // namespace verdant
