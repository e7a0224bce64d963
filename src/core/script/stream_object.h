#pragma once
// Script objects of class "Stream": a host stream (private data "SXStm")
// that scripts read and write as hexadecimal text.

#include "qshft_table.h"
#include "verd_types.h"

namespace vidadi {

/// The script error numbers of the plug-in's script methods.
inline constexpr std::int32_t kScriptErrFailed = 14;
inline constexpr std::int32_t kScriptErrHostError = 12;

/// A new "Stream" object over the stream, held for the caller. With
/// `finalise` the object owns the stream and closes it when collected.
QSHFTObject MakeScriptStreamObject(QSHFTContext engine, SXStream stream, bool finalise);

/// The host read stream of any script object: a "Stream" object's own
/// (*needsClose false), otherwise a new stream that calls the object's
/// "read" method (*needsClose true: the caller closes it).
SXStream GetStreamFromScriptObject(QSHFTObject object, bool* needsClose);

/// Takes the stream away from the object, which then reads "" and writes
/// nothing and no longer closes it; answers the stream (null when none).
SXStream DetachScriptStream(QSHFTObject object);
/// True when the object holds no stream.
bool ScriptStreamIsDetached(QSHFTObject object);
/// Closes the object's stream, if any, and takes it away; host errors of
/// the close are ignored (collection cannot fail).
void CloseScriptStream(QSHFTObject object);

}  // namespace vidadi
