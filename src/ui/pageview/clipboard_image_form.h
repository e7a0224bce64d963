#pragma once
// A form XObject showing the picture on the clipboard, for comments made
// from it.

#include "verd_types.h"

namespace vidadi {

/// A new form of the document, as many points wide and high as the picture
/// has pixels (swapped for a quarter turn), that paints the clipboard's
/// picture turned by `rotation` degrees about its centre. The null object
/// when the clipboard holds no picture; host errors propagate.
ZilObj MakeClipboardImageForm(ZilDoc doc, int rotation);

}  // namespace vidadi
