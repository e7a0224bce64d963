/*
 * Shared behaviour of annotations drawn as a fixed-size icon. Property writes end in SetIconName
 * and SetPoint, and both reach SetRect, which asks IconSize for the width and height and keeps
 * only the corner it was given. The dirty mark on the appearance steers this: while it is set the
 * catalogue is asked first, otherwise the drawing already stored is. BuildAppearance later turns
 * the icon name and colour into the stored form and clears the mark, so a change of name has to
 * set the mark before the rectangle is refitted.
 */
#include "types/note/icon_annot_impl.h"

#include <cstdlib>

#include "appearance/icons/icon_catalog.h"
#include "appearance/writer/content_stream_writer.h"
#include "appearance/writer/grouped_appearance.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/fixed_geometry.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "core/warnings/warning_channel.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

CachedAtom& gAppearance = pdf_names::gAP;
CachedAtom& gNormal = pdf_names::gN;
CachedAtom& gDragForm = pdf_names::gIcon;

constexpr Fixed kNewPlace = Fixed::FromInt(100);
constexpr std::uint32_t kIconFlags = kPDAnnotNoZoom | kPDAnnotNoRotate;

const ZilTable& Zil() { return *gHost.zil.table; }

// The catalogue is asked by text, not by atom. Callers pass get() of the temporary, which lives
// only until the end of the full expression.
CTextStringPtr IconText(SXAtom icon) { return CIconCatalog::NameText(gHost.core->AtomText(icon)); }

/// The colour the dragged icon shows in.
ColorValue DragColor() {
  ColorValue color;
  SetColorValue(color, kColorRGB, Fixed::FromDouble(0.25), Fixed::FromDouble(0.5),
                Fixed::FromInt(1), Fixed{});
  return color;
}

}  // namespace

// Only a reference to `names` is kept, so the caller's table must outlive the annotation.
CPDIconAnnotImpl::CPDIconAnnotImpl(const IconAnnotNames& names, PDDoc doc, SXAtom subtype)
    : CPDAnnotImpl(doc, FixedPoint{}, FixedPoint{}, subtype), names_(names) {}

CPDIconAnnotImpl::CPDIconAnnotImpl(const IconAnnotNames& names, std::int32_t pageHint,
                                   PDAnnot handle)
    : CPDAnnotImpl(pageHint, handle), names_(names) {}

void CPDIconAnnotImpl::ApplyNewProperties(CAgg& props) {
  CAgg& point = props.EntryByAtom(property_names::gPoint.Get());
  // `point` refers into `props`, so the default place written here is what SetProperties below
  // finds and turns into the first real rectangle.
  if (point.GetKind() == kAggEmpty) point = CAgg(FixedPoint{kNewPlace, kNewPlace});
  SetFlags(GetFlags() | kIconFlags);
  SetProperties(&props, kAllKeys);
}

SXAtom CPDIconAnnotImpl::GetIconName() {
  return GetNameKey(pdf_names::gName.Get(), names_.defaultIcon.Get());
}

void CPDIconAnnotImpl::SetIconName(SXAtom icon) {
  if (icon == kNullAtom) return;
  if (!SetNameKey(pdf_names::gName.Get(), icon, names_.defaultIcon.Get())) return;
  // The mark comes before SetPoint: SetRect would otherwise take the size from the old drawing,
  // and could then clear the mark so that the new icon would not be built.
  SetAppearanceDirty();
  FixedRect inner{};
  GetInnerRect(&inner);
  SetPoint(FixedPoint{inner.left, inner.top});
}

void CPDIconAnnotImpl::SetPoint(const FixedPoint& point) {
  const double x = DoubleFromFixed(point.x), y = DoubleFromFixed(point.y);
  // Both corners lie on the point; SetRect supplies the missing extent.
  SetRect(DoubleRect{y, x, x, y}, nullptr);
}

void CPDIconAnnotImpl::GetProperties(CAgg* props, SXAtom key, bool onlyExisting) {
  CPDAnnotImpl::GetProperties(props, key, onlyExisting);
  if (props == nullptr) return;
  // Finds where a value goes: for one key `props` is itself the value, for all keys it is a
  // container with an entry for each name. Null means that the name was not asked for.
  const auto want = [&](CachedAtom& name) -> CAgg* {
    if (key != kAllKeys) return key == name.Get() ? props : nullptr;
    if (onlyExisting && !props->HasEntryByAtom(name.Get())) return nullptr;
    return &props->EntryByAtom(name.Get());
  };
  if (CAgg* out = want(names_.iconProperty)) *out = CAgg(GetIconName());
  if (CAgg* out = want(property_names::gPoint)) {
    FixedRect inner{};
    GetInnerRect(&inner);
    *out = CAgg(FixedPoint{inner.left, inner.top});
  }
}

void CPDIconAnnotImpl::SetProperties(CAgg* props, SXAtom key) {
  CPDAnnotImpl::SetProperties(props, key);
  if (props == nullptr) return;
  const auto given = [&](CachedAtom& name) -> CAgg* {
    if (key != kAllKeys) return key == name.Get() ? props : nullptr;
    if (!props->HasEntryByAtom(name.Get())) return nullptr;
    CAgg& entry = props->EntryByAtom(name.Get());
    // An empty entry counts as not given and leaves the stored value alone.
    return entry.GetKind() == kAggEmpty ? nullptr : &entry;
  };
  if (CAgg* in = given(names_.iconProperty)) SetIconName(in->AsAtom());
  if (CAgg* in = given(property_names::gPoint)) SetPoint(in->AsFixedPoint());
}

bool CPDIconAnnotImpl::AppearanceSize(Fixed& width, Fixed& height) {
  bool known = false;
  WarnOfHostError("read the size of the note's appearance", "", [&] {
    const ZilObj dict = GetObject();
    if (!Zil().DictHasKey(dict, gAppearance.Get())) return;
    const ZilObj ap = Zil().DictGet(dict, gAppearance.Get());
    if (Zil().ObjectType(ap) != kZilDict || !Zil().DictHasKey(ap, gNormal.Get())) return;
    FixedRect box{};
    ReadRectEntry(Zil().DictGet(ap, gNormal.Get()), pdf_names::gBBox.Get(), box);
    // The box may name its corners in either order: left 20 and right 0 still give a width of 20.
    width = Fixed::FromRaw(std::abs((box.right - box.left).raw));
    height = Fixed::FromRaw(std::abs((box.top - box.bottom).raw));
    // Set last, so a missing entry or a read that breaks off is reported as no size.
    known = true;
  });
  return known;
}

bool CPDIconAnnotImpl::CatalogueSize(bool withFallback, Fixed& width, Fixed& height) {
  const CIconCatalog& catalog = CIconCatalog::CreateInstance();
  if (catalog.GetIconSize(IconText(GetIconName()).get(), width, height)) return true;
  // The fallback matches the default icon that BuildAppearance draws for an unknown name. Without
  // it, an unknown icon that has no drawing gives no size, and SetRect then refuses.
  return withFallback &&
         catalog.GetIconSize(IconText(names_.defaultIcon.Get()).get(), width, height);
}

CPDIconAnnotImpl::SizeSource CPDIconAnnotImpl::IconSize(Fixed& width, Fixed& height) {
  // An appearance about to be rebuilt no longer tells the size: the icon
  // that the build draws does (after a change of icon in particular).
  if (IsAppearanceDirty()) {
    if (CatalogueSize(true, width, height)) return SizeSource::kCatalogue;
    return AppearanceSize(width, height) ? SizeSource::kAppearance : SizeSource::kNone;
  }
  if (AppearanceSize(width, height)) return SizeSource::kAppearance;
  return CatalogueSize(false, width, height) ? SizeSource::kCatalogue : SizeSource::kNone;
}

bool CPDIconAnnotImpl::SetRect(const DoubleRect& inner, const DoubleRect* outer) {
  Fixed width{}, height{};
  const bool wasDirty = IsAppearanceDirty();
  const SizeSource source = IconSize(width, height);
  if (source == SizeSource::kNone) return false;
  DoubleRect sized = inner;
  sized.Normalize();
  // With a width of 20 and a height of 18, a corner at left 100, top 200 gives right 120 and
  // bottom 182.
  sized.right = sized.left + DoubleFromFixed(width);
  sized.bottom = sized.top - DoubleFromFixed(height);
  const bool changed = CPDAnnotImpl::SetRect(sized, outer);
  // A rectangle fitted to the appearance it shows asks for no new drawing:
  // another program's icon keeps its look.
  if (!wasDirty && source == SizeSource::kAppearance) ClearAppearanceDirty();
  return changed;
}

void CPDIconAnnotImpl::BuildAppearance(bool force) {
  if (GetPageIndex(-1) < 0 || !(IsAppearanceDirty() || force)) return;
  CIconCatalog& catalog = CIconCatalog::CreateInstance();
  ColorValue color{};
  GetStrokeColor(color);
  const ZilDoc target = GetZilDoc();
  ZilObj form = catalog.MakeIconAppearance(target, IconText(GetIconName()).get(), color, true);
  if (Zil().ObjectType(form) == kZilNull)
    form =
        catalog.MakeIconAppearance(target, IconText(names_.defaultIcon.Get()).get(), color, true);
  const PDAnnot annot = GetAnnotHandle();
  const SXAtom apKey = gAppearance.Get();
  // The two notices enclose the change to the dictionary and are sent as a pair, even when no form
  // could be made.
  gHost.pdModel->NotifyAnnotWillChange(annot, apKey);
  if (Zil().ObjectType(form) == kZilStream) {
    const ZilObj normal = MakeGroupedAppearance(form, GetOpacity(), pdf_names::gNormal.Get());
    const ZilObj forms = GetZilDictEntry(GetObject(), apKey, false);
    Zil().DictPut(forms, gNormal.Get(), normal);
    LetGoOfDirect(forms);
  }
  gHost.pdModel->NotifyAnnotDidChange(annot, apKey, 0);
  // The mark goes even when neither icon gave a stream, so the build is not tried again at the
  // next unforced call.
  ClearAppearanceDirty();
}

void CPDIconAnnotImpl::DrawMoveOutline(CContentStreamWriter& writer, double dx, double dy, double) {
  CIconCatalog& catalog = CIconCatalog::CreateInstance();
  const ZilDoc target = GetZilDoc();
  ZilObj form =
      catalog.MakeIconAppearance(target, IconText(GetIconName()).get(), DragColor(), false);
  if (Zil().ObjectType(form) == kZilNull)
    form = catalog.MakeIconAppearance(target, IconText(names_.defaultIcon.Get()).get(), DragColor(),
                                      false);
  if (Zil().ObjectType(form) != kZilStream) return;
  FixedRect inner{};
  GetInnerRect(&inner);
  writer.SaveGState();
  // A pure shift: with the left side at 100 and `dx` 15 the icon lands at 115. The saved state
  // keeps the shift away from what the writer draws later.
  writer.ConcatMatrix(FixedMatrix{Fixed::FromInt(1), Fixed{}, Fixed{}, Fixed::FromInt(1),
                                  inner.left + Fixed::FromDouble(dx),
                                  inner.bottom + Fixed::FromDouble(dy)});
  writer.AddXObjectResource(gDragForm.Get(), gDragForm.Get(), form);
  writer.PaintXObject(gDragForm.Get(), true);
  writer.RestoreGState();
}

}  // namespace vidadi
