#pragma once
// What CAgg asks of the low-level object and document-model layers: object
// identity, page references and shared low-level objects. Kept apart so the
// value code reads without the host tables.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

class ZilObjShadowRef;

namespace agg_lowlevel {

ZilObj NullObject();
bool ObjectsEqual(ZilObj a, ZilObj b);
bool AnnotsEqual(PDAnnot a, PDAnnot b);
/// The same document and page number.
bool PagesEqual(PDPage a, PDPage b);
void AddPageRef(PDPage page);

/// A new counted reference to a low-level object, the caller's.
ZilObjShadowRef* NewShadow(ZilObj object);
/// Another counted reference to the same shadow.
ZilObjShadowRef* CopyShadow(const ZilObjShadowRef* shadow);
void ReleaseShadow(ZilObjShadowRef* shadow);
ZilObj ShadowObject(const ZilObjShadowRef* shadow);

}  // namespace agg_lowlevel
}  // namespace vidadi
