#pragma once
// A value holder: one engine value kept alive (protected) for its owner.

#include <JavaScriptCore/JavaScript.h>

#include "qshft_table.h"

namespace verdant {
class ScriptEngine;
}

struct QSHFTValueRec {
  verdant::ScriptEngine* engine;  // null once the engine has gone
  JSValueRef value;

  QSHFTValueRec(verdant::ScriptEngine& owner, JSValueRef initial);
  ~QSHFTValueRec();
  QSHFTValueRec(const QSHFTValueRec&) = delete;
  QSHFTValueRec& operator=(const QSHFTValueRec&) = delete;

  void Set(JSValueRef next);
  /// Called by a dying engine: the value becomes unusable.
  void Orphan();
};

namespace verdant {

/// The holder behind a handle; raises kErrBadParameter for null or for a
/// value whose engine has gone.
QSHFTValueRec& ValueOf(QSHFTValue value, const char* operation);
QSHFTValue NewValueHolder(ScriptEngine& engine, JSValueRef initial);
inline QSHFTValue HandleOf(QSHFTValueRec* value) { return value; }

}  // namespace verdant
