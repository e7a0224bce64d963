#include "core/agg/agg_lowlevel.h"

#include "core/host/host_tables.h"
#include "core/objects/zil_obj_shadow_ref.h"

namespace vidadi::agg_lowlevel {

ZilObj NullObject() { return gHost.zil->NewNull(); }

bool ObjectsEqual(ZilObj a, ZilObj b) { return gHost.zil->ObjectsEqual(a, b); }

bool AnnotsEqual(PDAnnot a, PDAnnot b) {
  if (a == nullptr || b == nullptr) return a == b;
  return gHost.pdModel->VidadiEqual(a, b);
}

bool PagesEqual(PDPage a, PDPage b) {
  if (a == nullptr || b == nullptr) return a == b;
  return gHost.pdModel->DocOfPage(a) == gHost.pdModel->DocOfPage(b) &&
         gHost.pdModel->PageNumberOfPage(a) == gHost.pdModel->PageNumberOfPage(b);
}

void AddPageRef(PDPage page) { gHost.pdModel->AddPageRef(page); }

ZilObjShadowRef* NewShadow(ZilObj object) { return new ZilObjShadowRef(object); }
ZilObjShadowRef* CopyShadow(const ZilObjShadowRef* shadow) { return new ZilObjShadowRef(*shadow); }
void ReleaseShadow(ZilObjShadowRef* shadow) { delete shadow; }
ZilObj ShadowObject(const ZilObjShadowRef* shadow) {
  return shadow ? shadow->GetObject() : NullObject();
}

}  // namespace vidadi::agg_lowlevel
