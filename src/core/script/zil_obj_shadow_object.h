#pragma once
// Script objects of class "ZilObjShadow": a low-level object held by a
// counted shadow reference that the script object owns (private data "*").

#include "qshft_table.h"
#include "verd_types.h"

namespace vidadi {

class ZilObjShadowRef;

/// Makes a "ZilObjShadow" object holding a new reference to the shadow and
/// stores it into the value.
void SetShadowObjectValue(QSHFTValue result, const ZilObjShadowRef& shadow);

/// The low-level object of a "ZilObjShadow" object; the null object when it has none.
ZilObj ZilObjOfScriptObject(QSHFTObject object);
/// The finaliser: releases the reference under "*" when there is one.
void ReleaseShadowOfScriptObject(QSHFTObject object);

}  // namespace vidadi
