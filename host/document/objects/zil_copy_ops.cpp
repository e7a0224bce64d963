// Zil: copying and destroying objects.
#include "host/document/objects/object_copier.h"
#include "host/document/objects/object_refs.h"
#include "host/document/objects/zil_ops.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::zil {

ZilObj CopyObject(ZilObj obj, ZilDoc doc, bool copyIndirects) {
  return GuardHostOp("Zil.CopyObject", [&] {
    LowLevelDocument& target = DocumentOf(doc, "Zil.CopyObject");
    const ObjectRef ref = ResolveObject(obj, "Zil.CopyObject");
    if (ref.doc == nullptr) return ZilObj{};
    ObjectCopier copier(*ref.doc, target, copyIndirects);
    const ZilObj copy = WrapObject(target, copier.Copy(ref.object));
    // What the copy made is new; it is saved where a changed object reaches it.
    return copy;
  });
}

void DestroyObject(ZilObj obj) {
  GuardHostOp("Zil.DestroyObject", [&] {
    const ObjectRef ref = ResolveObject(obj, "Zil.DestroyObject");
    if (ref.doc == nullptr || IsValueHandle(obj)) return;
    if (IsIndirectHandle(obj)) {
      ref.doc->pdf().replaceObject(ref.object.getObjGen(), QPDFObjectHandle::newNull());
      ref.doc->MarkChanged(ref.object.getObjGen());
      return;
    }
    ForgetDirectObject(*ref.doc, obj);
  });
}

}  // namespace verdant::zil
