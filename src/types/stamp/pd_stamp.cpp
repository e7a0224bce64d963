#include "types/stamp/pd_stamp.h"

#include "appearance/writer/grouped_appearance.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

CachedAtom& gAppearanceKey = pdf_names::gAP;
CachedAtom& gNormalKey = pdf_names::gN;
CachedAtom& gFormProperty = pdf_names::gAPZilObj;
CachedAtom& gNameProperty = pdf_names::gAP;

constexpr Fixed kDefaultStampSize = Fixed::FromInt(100);

bool HasValue(CAgg& props, SXAtom key) {
  return props.HasEntryByAtom(key) && props.EntryByAtom(key).GetKind() != kAggEmpty;
}

bool IsSame(ZilObj a, ZilObj b) { return a.word0 == b.word0 && a.word1 == b.word1; }

bool IsFormValue(const CAgg& value) {
  return value.GetKind() == kAggZilObj || value.GetKind() == kAggZilShadow;
}

}  // namespace

CPDStamp::CPDStamp(PDDoc doc, const FixedRect& rect, SXAtom subtype)
    : CPDAnnotImpl(doc, FixedPoint{rect.left, rect.bottom}, FixedPoint{rect.right, rect.top},
                   subtype),
      cachedForm_(gHost.zil->NewNull()) {}

CPDStamp::CPDStamp(std::int32_t pageHint, PDAnnot handle)
    : CPDAnnotImpl(pageHint, handle), cachedForm_(gHost.zil->NewNull()) {}

SXAtom CPDStamp::GetName() { return GetNameKey(pdf_names::gName.Get(), pdf_names::gDraft.Get()); }

void CPDStamp::SetName(SXAtom name) {
  if (SetNameKey(pdf_names::gName.Get(), name, pdf_names::gDraft.Get())) {
    SetAppearanceDirty();
    renamed_ = true;
  }
  reimport_ = true;
}

ZilObj CPDStamp::ShownForm() {
  // An appearance that cannot be read shows nothing: the null object, as for a missing one.
  return Guarded(gHost.zil->NewNull(), WarnOnError("read the stamp's appearance", ""), [&] {
    const ZilObj dict = GetObject();
    if (!gHost.zil->DictHasKey(dict, gAppearanceKey.Get())) return gHost.zil->NewNull();
    const ZilObj ap = gHost.zil->DictGet(dict, gAppearanceKey.Get());
    if (gHost.zil->ObjectType(ap) != kZilDict || !gHost.zil->DictHasKey(ap, gNormalKey.Get()))
      return gHost.zil->NewNull();
    const ZilObj form = gHost.zil->DictGet(ap, gNormalKey.Get());
    return gHost.zil->ObjectType(form) == kZilStream ? form : gHost.zil->NewNull();
  });
}

ZilObj CPDStamp::ShownPicture() {
  const ZilObj shown = ShownForm();
  const ZilObj group = GetGroupedInnerForm(shown);
  if (IsSame(group, shown) || gHost.zil->ObjectType(group) != kZilStream) return group;
  // The group that the opacity's form paints holds the picture as "Form"; a damaged one shows the
  // group.
  return Guarded(group, WarnOnError("read the stamp's picture", ""), [&] {
    const ZilObj forms = gHost.zil->DictGet(gHost.zil->DictGet(group, pdf_names::gResources.Get()),
                                            pdf_names::gXObject.Get());
    if (gHost.zil->ObjectType(forms) != kZilDict ||
        !gHost.zil->DictHasKey(forms, pdf_names::gForm.Get()))
      return group;
    const ZilObj picture = gHost.zil->DictGet(forms, pdf_names::gForm.Get());
    return gHost.zil->ObjectType(picture) == kZilStream ? picture : group;
  });
}

void CPDStamp::SetCachedForm(CAgg& value, std::int16_t rotation) {
  CAgg copy(value);
  const ZilDoc doc = GetZilDoc();
  ZilObj form = copy.AsZilObj(doc);
  if (gHost.zil->ObjectType(form) != kZilStream) return;
  // A form from another document is copied with what it refers to.
  if (gHost.zil->DocOfObject(form) != doc) form = gHost.zil->CopyObject(form, doc, true);
  cachedForm_ = form;
  cachedRotation_ = rotation;
  cachedByName_ = false;
  // A picture handed in is the one to show, over the one shown now.
  reimport_ = true;
}

void CPDStamp::GetProperties(CAgg* props, SXAtom key, bool onlyExisting) {
  CPDAnnotImpl::GetProperties(props, key, onlyExisting);
  if (props == nullptr) return;
  const auto wanted = [&](CachedAtom& name) -> CAgg* {
    if (key == name.Get()) return props;
    if (key != kAllKeys || (onlyExisting && !props->HasEntryByAtom(name.Get()))) return nullptr;
    return &props->EntryByAtom(name.Get());
  };
  if (CAgg* out = wanted(gFormProperty)) {
    const bool cached = gHost.zil->ObjectType(cachedForm_) == kZilStream;
    *out = CAgg(cached ? cachedForm_ : ShownPicture());
  }
  if (CAgg* out = wanted(gNameProperty)) *out = CAgg(GetName());
}

void CPDStamp::SetProperties(CAgg* props, SXAtom key) {
  if (props != nullptr) {
    const auto given = [&](CachedAtom& name) -> CAgg* {
      if (key == name.Get()) return props;
      if (key != kAllKeys || !HasValue(*props, name.Get())) return nullptr;
      return &props->EntryByAtom(name.Get());
    };
    // A form handed in with its name is that stamp's picture; without a
    // name it replaces the picture under the current one. Other kinds of
    // value are no form and are ignored.
    CAgg* form = given(gFormProperty);
    if (form != nullptr && IsFormValue(*form)) {
      // It is drawn for the angle it comes with, or for the current one.
      CAgg* angle = key == kAllKeys ? given(property_names::gRotate) : nullptr;
      SetCachedForm(
          *form, angle != nullptr ? static_cast<std::int16_t>(CAgg(*angle).AsInt()) : GetRotate());
    }
    if (CAgg* name = given(gNameProperty)) {
      const SXAtom stamp = CAgg(*name).AsAtom();
      // Without a form handed in, the document's picture for the name is
      // the one to show, drawn for the angle it comes with.
      if (form == nullptr || !IsFormValue(*form)) {
        CAgg* angle = key == kAllKeys ? given(property_names::gRotate) : nullptr;
        const std::int16_t rotation =
            angle != nullptr ? static_cast<std::int16_t>(CAgg(*angle).AsInt()) : GetRotate();
        const ZilObj kept = FindStampAppearance(stamp, rotation);
        if (gHost.zil->ObjectType(kept) == kZilStream) {
          cachedForm_ = kept;
          cachedRotation_ = rotation;
          cachedByName_ = true;
        }
      }
      SetName(stamp);
    }
  }
  CPDAnnotImpl::SetProperties(props, key);
}

bool CPDStamp::SetStrokeColor(const ColorValue& color) {
  const bool dirty = IsAppearanceDirty();
  const bool changed = CPDAnnotImpl::SetStrokeColor(color);
  if (!dirty) ClearAppearanceDirty();
  return changed;
}

std::unique_ptr<CPDAnnotImpl> CPDStampImplFactory::CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                                        CAgg& props) {
  FixedRect rect{Fixed{}, kDefaultStampSize, kDefaultStampSize, Fixed{}};
  if (HasValue(props, property_names::gRect.Get()))
    rect = CAgg(props.EntryByAtom(property_names::gRect.Get())).AsFixedRect();
  auto impl = std::make_unique<CPDStamp>(doc, rect, subtype);
  impl->SetProperties(&props, CPDAnnotImpl::kAllKeys);
  if (!HasValue(props, property_names::gPopupRect.Get())) impl->ResetPopupPosition();
  return impl;
}

}  // namespace vidadi
