#pragma once
// What the aggregate conversions need from the script objects of the
// plug-in's script subsystem (dates and streams), which sits above the core
// and fills this in when the script engine is set up.

#include <cstdint>

#include "qshft_table.h"
#include "verd_date.h"
#include "verd_types.h"

namespace vidadi {

struct ScriptObjectBridge {
  /// Stores a new script Date for the record into the value.
  void (*dateToValue)(QSHFTValue result, const DateTimeRec& date) = nullptr;
  /// False when the value holds no Date; the record is then unchanged.
  bool (*valueToDate)(QSHFTValue value, DateTimeRec& date) = nullptr;
  /// A read stream of a script object; *needsClose says whether the caller closes it.
  SXStream (*streamOfObject)(QSHFTObject object, bool* needsClose) = nullptr;
  /// A new "Stream" object (held) over a stream; with `finalise` it owns it.
  QSHFTObject (*newStreamObject)(QSHFTContext engine, SXStream stream, bool finalise) = nullptr;
};

/// Installs the bridge (kept by pointer; null withdraws it).
void SetScriptObjectBridge(const ScriptObjectBridge* bridge);
/// The installed bridge; raises host error 1 when the script objects are not set up.
const ScriptObjectBridge& ScriptObjects();

}  // namespace vidadi
