#pragma once
// One low-level object, with everything it refers to, as a file of its own
// ("%QRV-1.0" under the PDF object syntax) carried by a "Stream" object.

#include "qshft_table.h"
#include "verd_types.h"

namespace vidadi {

/// The header line of a serialised object file, and the prefix its open checks.
inline constexpr const char* kSerializedObjectHeader = "%QRV-1.0";
inline constexpr const char* kSerializedObjectPrefix = "%QRV-";

/// A "Stream" object (held for the caller) that reads the serialised file of
/// the object; the temporary file goes with the object.
QSHFTObject SerializeObjectToStream(QSHFTContext engine, ZilObj object);

/// An empty writable "Stream" object (held for the caller) whose method
/// "getZilObj" reads what was written as a serialised file and answers the
/// object as a "ZilObjShadow" (no value when it is not one).
QSHFTObject NewWritableObjectStream(QSHFTContext engine);

/// Reads a serialised file from any script object's stream and answers the
/// object copied, with what it refers to, into `target`. A source that is
/// no serialised file raises the host's error.
ZilObj DeserializeObjectFromStream(QSHFTObject source, ZilDoc target);

}  // namespace vidadi
