// Construction of implementations: new host annotations and wrapped ones.

#include "model/impl/pd_annot_impl.h"

#include <algorithm>

#include "core/dates/date_formatting.h"
#include "core/dates/local_time.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "model/impl/annot_keys.h"

namespace vidadi {

namespace keys = annot_keys;

namespace {

// The Print flag every new annotation gets.
constexpr std::uint32_t kNewAnnotFlags = kPDAnnotPrint;

FixedRect RectFromCorners(const FixedPoint& a, const FixedPoint& b) {
  return FixedRect{std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
}

}  // namespace

CPDAnnotImpl::CPDAnnotImpl(PDDoc doc, const FixedPoint& corner1, const FixedPoint& corner2,
                           SXAtom subtype) {
  Create(doc, -1, corner1, corner2, subtype);
}

CPDAnnotImpl::CPDAnnotImpl(PDDoc doc, const FixedPoint* points, std::int32_t count,
                           SXAtom subtype) {
  FixedPoint low{}, high{};
  for (std::int32_t i = 0; i < count; ++i) {
    if (i == 0) {
      low = high = points[0];
      continue;
    }
    low = {std::min(low.x, points[i].x), std::min(low.y, points[i].y)};
    high = {std::max(high.x, points[i].x), std::max(high.y, points[i].y)};
  }
  Create(doc, -1, low, high, subtype);
}

CPDAnnotImpl::CPDAnnotImpl(std::int32_t pageHint, PDAnnot handle) {
  const ZilObj dict = gHost.pdModel->AnnotObject(handle);
  const PDDoc doc = gHost.pdModel->DocOfZilDoc(gHost.zil->DocOfObject(dict));
  // Wrapping never moves an annotation: one already on a page stays there and
  // is only named; one on none is placed on the hinted page, if any. One on a
  // page without "P" is found there, whether or not the caller knew the page.
  Attach(doc, -1, handle, false);
  std::int32_t current = GetPageIndex(pageHint);
  if (current < 0 && pageHint < 0) current = FindPageHolding();
  // One found on its page is only named; SetPage would ask for the page twice more to learn that.
  if (current >= 0)
    NameInMemoryOn(current);
  else if (pageHint >= 0)
    SetPage(pageHint);
}

ZilObj CPDAnnotImpl::GetObject() const { return gHost.pdModel->AnnotObject(annot_); }

SXAtom CPDAnnotImpl::GetSubtype() const {
  if (subtype_ == kNullAtom) subtype_ = gHost.pdModel->VidadIubtype(annot_);
  return subtype_;
}

ZilDoc CPDAnnotImpl::GetZilDoc() const { return gHost.zil->DocOfObject(GetObject()); }

void CPDAnnotImpl::Attach(PDDoc doc, std::int32_t page, PDAnnot handle, bool place) {
  annot_ = handle;
  subtype_ = kNullAtom;
  doc_ = doc;
  ClearAppearanceDirty();
  busy_ = 0;
  exDataSubtype_ = ReadExDataSubtype(handle);
  if (place) SetPage(page);
}

void CPDAnnotImpl::Create(PDDoc doc, std::int32_t page, const FixedPoint& corner1,
                          const FixedPoint& corner2, SXAtom subtype) {
  const FixedRect rect = RectFromCorners(corner1, corner2);
  // A new annotation with no page is made through the first page.
  ScopedPDPage host(gHost.pdModel->AcquirePage(doc, std::max(page, 0)));
  // A creation the host refuses raises: an object without its annotation
  // would fail on every later call.
  const PDAnnot handle = gHost.pdModel->CreateAnnot(host.get(), subtype, &rect);
  onNoList_ = true;
  Attach(doc, page, handle);
  SetFlags(GetFlags() | kNewAnnotFlags);
  DateTimeRec now{};
  DateTimeFromSeconds(now, 0);
  char* text = FormatDateTimeCText(now, DateStyle::kPDFWithZone);
  const std::string stamp(text);
  gHost.support->Free(text);
  const ZilObj date = gHost.zil->NewString(GetZilDoc(), false, stamp.data(), stamp.size());
  gHost.zil->DictPut(GetObject(), keys::gCreationDate.Get(), date);
  gHost.zil->DestroyObject(date);  // the dictionary keeps it; a handle kept would live on
  SetAppearanceDirty();
}

SXAtom CPDAnnotImpl::ReadExDataSubtype(PDAnnot handle) {
  // Documented: an unreadable ExData reads as none.
  return Guarded(kNullAtom, WarnOnError("read the comment's ExData", ""), [&] {
    const ZilObj dict = gHost.pdModel->AnnotObject(handle);
    if (!gHost.zil->DictHasKey(dict, keys::gExData.Get())) return kNullAtom;
    const ZilObj exData = gHost.zil->DictGet(dict, keys::gExData.Get());
    return gHost.zil->NameValue(gHost.zil->DictGet(exData, keys::gSubtype.Get()));
  });
}

bool CPDAnnotImpl::IsDrawnLineEnding(SXAtom ending) {
  static CachedAtom undrawn[] = {CachedAtom("None"), CachedAtom("ROpenArrow"),
                                 CachedAtom("RClosedArrow"), CachedAtom("Slash"),
                                 CachedAtom("Butt")};
  return std::none_of(std::begin(undrawn), std::end(undrawn),
                      [&](CachedAtom& atom) { return atom.Get() == ending; });
}

ZilObj CPDAnnotImpl::MakeAppearanceForm(const FixedRect&, bool) { return gHost.zil->NewNull(); }

ZilObj CPDAnnotImpl::GetContentForm() { return gHost.zil->NewNull(); }

}  // namespace vidadi
