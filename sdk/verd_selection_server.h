#pragma once
// A kind of selection that a plug-in adds to the viewer's own (comments,
// text): a document may select one object of such a kind, for instance a
// comment tool whose defaults the Properties window edits.

#include <cstddef>

#include "verd_types.h"

/// Registered once with VerdView.RegisterSelectionServer; the plug-in keeps
/// the record alive until it unloads. Main thread only.
struct VerdSelectionServer {
  std::size_t size;  // sizeof(VerdSelectionServer)
  /// The atom that names the kind (GetSelectionType answers it).
  SXAtom (*Kind)(void* clientData);
  void* clientData;
};
