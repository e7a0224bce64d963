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
/// The procedure of a handle (null for a null handle).
VerdProc CallbackProc(VerdCallback callback);
VerdExtension CallbackExtension(VerdCallback callback);

/// The procedure of a handle, as the type its registration documents.
template <typename Fn>
Fn* CallbackAs(VerdCallback callback) {
  return FromVerdProc<Fn>(CallbackProc(callback));
}

}  // namespace verdant
