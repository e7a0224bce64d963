#include "appearance/writer/grouped_appearance.h"

#include <cstdint>

#include "appearance/writer/content_stream_writer.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"

namespace vidadi {
namespace {

CachedAtom& gOuterForm = pdf_names::gMWFOForm;

const ZilTable& Zil() { return *gHost.zil.table; }

}  // namespace

ZilObj MakeGroupedAppearance(ZilObj form, Fixed opacity, SXAtom blend) {
  if (blend == pdf_names::gNormal.Get() && static_cast<std::uint32_t>(opacity.raw) >= Fixed::kOne)
    return form;
  const ZilDoc doc = Zil().DocOfObject(form);
  CContentStreamWriter inner;
  if (!Zil().DictHasKey(form, pdf_names::gGroup.Get()))
    inner.SetTransparencyGroup(GroupIsolation::kNonIsolated, GroupKnockout::kOff);
  inner.AddXObjectResource(pdf_names::gForm.Get(), kNullAtom, form);
  inner.PaintXObject(pdf_names::gForm.Get(), true);
  CContentStreamWriter outer;
  outer.SetExtGState(opacity, opacity, kNullAtom);
  outer.SetExtGState(Fixed::FromInt(-1), Fixed::FromInt(-1), blend);
  const ZilObj innerForm = inner.MakeFormXObject(doc, 0);
  outer.AddXObjectResource(gOuterForm.Get(), kNullAtom, innerForm);
  outer.PaintXObject(gOuterForm.Get(), true);
  return outer.MakeFormXObject(doc, 0);
}

ZilObj GetGroupedInnerForm(ZilObj form) {
  ZilObj inner = form;
  // A form that is no group (no resources, or no forms among them) makes
  // DictGet raise on the missing entry: that is the answer "not grouped",
  // not a failure, and it comes for most forms drawn.
  CatchHostError([&] {
    // The dictionaries read on the way are given back to the host.
    const ZilObj resources = Zil().DictGet(form, pdf_names::gResources.Get());
    const ZilObj forms = Zil().DictGet(resources, pdf_names::gXObject.Get());
    if (Zil().ObjectType(forms) == kZilDict) {
      const ZilObj found = Zil().DictGet(forms, gOuterForm.Get());
      if (Zil().ObjectType(found) != kZilNull) inner = found;
    }
    for (const ZilObj read : {forms, resources}) {
      if (!Zil().IsIndirect(read)) Zil().DestroyObject(read);
    }
  });
  return inner;
}

}  // namespace vidadi
