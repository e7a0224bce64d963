/*
 * Ties a shadow reference to a script object and gets the underlying object back from it.
 * SetShadowObjectValue stores a heap copy in the object's private data, together with a pointer to
 * ZilObjOfScriptObject under a second key. The finaliser deletes the copy when the script object
 * goes.
 */
#include "core/script/zil_obj_shadow_object.h"

#include <memory>

#include "core/host/host_tables.h"
#include "core/objects/zil_obj_shadow_ref.h"
#include "core/script/qs_held_object.h"

namespace vidadi {

namespace {
constexpr const char* kShadowKey = "*";
constexpr const char* kProviderKey = "ZilObjProvider";
}  // namespace

void SetShadowObjectValue(QSHFTValue result, const ZilObjShadowRef& shadow) {
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTContext engine = qs.GetValueEngine(result);
  const QSHeldObject object = QSHeldObject::Adopt(qs.NewObjectOfClass(engine, "ZilObjShadow"));
  // The script object gets its own copy, so the caller's reference may end first.
  auto reference = std::make_unique<ZilObjShadowRef>(shadow);
  qs.SetPrivateData(object.get(), kShadowKey, reference.get());
  qs.SetFinalizer(object.get(), &ReleaseShadowOfScriptObject);
  reference.release();  // the object's finaliser owns it now
  qs.SetPrivateData(object.get(), kProviderKey, reinterpret_cast<void*>(&ZilObjOfScriptObject));
  qs.SetValueObject(result, object.get());
}

ZilObj ZilObjOfScriptObject(QSHFTObject object) {
  const auto* shadow =
      static_cast<const ZilObjShadowRef*>(gHost.qshft->GetPrivateData(object, kShadowKey));
  // An object without a shadow, or one already released, gives the null object.
  return shadow != nullptr ? shadow->GetObject() : gHost.zil->NewNull();
}

void ReleaseShadowOfScriptObject(QSHFTObject object) {
  auto* shadow = static_cast<ZilObjShadowRef*>(gHost.qshft->GetPrivateData(object, kShadowKey));
  if (shadow == nullptr) return;
  gHost.qshft->SetPrivateData(object, kShadowKey, nullptr);
  delete shadow;
}

}  // namespace vidadi
