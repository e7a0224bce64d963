#pragma once
// The short resource names that default appearances give the standard
// Latin fonts ("Helv"), and their base font names ("Helvetica").

#include "verd_types.h"

namespace vidadi {

/// The base font of a short name; the atom itself when it is no standard name.
SXAtom BaseFontOfDAResource(SXAtom resourceName);
/// The short name of a base font; the atom itself when it is no standard font.
SXAtom DAResourceOfBaseFont(SXAtom baseFont);

}  // namespace vidadi
