#pragma once
// Wrapped callbacks: a procedure together with the extension that owns it.

#include "verd_types.h"

struct VerdCallbackRec {
  VerdExtension extension;
  VerdProc proc;
};

namespace verdant {

/// The handle of (extension, proc). Wrapping the same pair again answers the
/// same handle, so registrations can be matched by handle. Lives until the
/// process ends; a null proc gives a null handle.
VerdCallback WrapCallback(VerdExtension extension, VerdProc proc);
/// Whether the handle is one WrapCallback made (null is none).
bool IsWrappedCallback(VerdCallback callback);
/// `callback` itself when it is null or wrapped; otherwise (a bare procedure
/// or anything else passed where a wrapped one is wanted) raises
/// kErrBadParameter: "`what`: not a wrapped callback". Registrations check
/// their callbacks with this, so that a wrong one fails when it is given,
/// not when it would be called.
VerdCallback CheckedCallback(VerdCallback callback, const char* what);
/// The procedure of a handle (null for a null handle). Raises as
/// CheckedCallback for a handle that is not wrapped, never jumping into it.
VerdProc CallbackProc(VerdCallback callback);
VerdExtension CallbackExtension(VerdCallback callback);

/// The procedure of a handle, as the type its registration documents.
template <typename Fn>
Fn* CallbackAs(VerdCallback callback) {
  return FromVerdProc<Fn>(CallbackProc(callback));
}

}  // namespace verdant
