#pragma once
// The copy of a reviewed document that a returned FDF carries inside it:
// written out to a private temporary folder and opened in the viewer, so
// that the reviewer's comments land in that copy and its merge is offered
// as for any returned copy.
//
// Main thread only; called by the FDF open procedure.

#include <string>

#include "verd_types.h"
#include "zil_table.h"

namespace vidadi {

/// The name the extracted copy gets: the last "/"-separated component of
/// the embedded file's name ("UF", else "F"); "document.pdf" for a name that is empty or
/// would leave the folder ("." or "..").
std::string EmbeddedCopyName(const std::string& specName);

/// Writes the embedded file's bytes ("EF"/"F") into a new private
/// folder and opens it. Raises the host's error when the stream cannot be
/// read or written (nothing is left on disk then), and 0x4003000C when the
/// viewer cannot open what was written.
PDDoc OpenEmbeddedCopy(ZilObj fileSpec);

}  // namespace vidadi
