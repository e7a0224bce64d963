#pragma once
// Low-level objects to host cabinets and back, for other plug-ins that keep
// annotation data where no PDF document is at hand.

#include "verd_types.h"

namespace vidadi {

class CAgg;

/// The object as an aggregate of plain values: dictionaries keyed by atom,
/// arrays, numbers, names, texts. Streams and null become empty values, and
/// a container met again inside itself becomes empty, so cycles end.
CAgg ObjectToPlainAgg(ZilObj object);

/// A new cabinet (the caller's) of the object.
SXCabinet ObjectToCabinet(ZilObj object);
/// A new object in `doc` from a cabinet.
ZilObj CabinetToObject(ZilDoc doc, SXCabinet cabinet);

}  // namespace vidadi
