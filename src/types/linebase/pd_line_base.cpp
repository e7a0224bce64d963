/*
 * Keeps the pair of line endings and the interior colour in the annotation's own dictionary. No
 * copy is held in the object, so a getter reads what the dictionary has at that moment.
 * SetLineEndings calls GetLineEndings to see whether anything would change, then makes its edit
 * between a will-change and a did-change notice. The colour methods leave the work to GetColorKey
 * and SetColorKey and share one "no colour" value.
 */
#include "types/linebase/pd_line_base.h"

#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"

namespace vidadi {

namespace {

CachedAtom& gLineEndingsKey = pdf_names::gLE;
CachedAtom& gInteriorColorKey = pdf_names::gIC;

const ColorValue& NoFill() {
  static const ColorValue none{kColorNone, {}};
  return none;
}

/// The name at an index, "None" when the element is missing or no name.
SXAtom EndingAt(ZilObj array, std::int32_t index) {
  // The count is tested before the read, so an array with the single name OpenArrow gives
  // OpenArrow at index 0 and None at index 1.
  if (index >= gHost.zil->ElementCount(array)) return pdf_names::gNone.Get();
  const ZilObj element = gHost.zil->ArrayGet(array, index);
  if (gHost.zil->ObjectType(element) != kZilName) return pdf_names::gNone.Get();
  return gHost.zil->NameValue(element);
}

}  // namespace

CPDLineBase::CPDLineBase(PDDoc doc, const FixedPoint* points, std::int32_t count, SXAtom subtype)
    : CPDAnnotImpl(doc, points, count, subtype) {}

CPDLineBase::CPDLineBase(PDDoc doc, const FixedRect& rect, SXAtom subtype)
    : CPDAnnotImpl(doc, FixedPoint{rect.left, rect.bottom}, FixedPoint{rect.right, rect.top},
                   subtype) {}

CPDLineBase::CPDLineBase(std::int32_t pageHint, PDAnnot handle) : CPDAnnotImpl(pageHint, handle) {}

void CPDLineBase::GetLineEndings(SXAtom& start, SXAtom& end) {
  // Both outputs are set before the first test, so neither early return leaves them without a
  // value.
  start = end = pdf_names::gNone.Get();
  const ZilObj dict = GetObject();
  if (!gHost.zil->DictHasKey(dict, gLineEndingsKey.Get())) return;
  const ZilObj pair = gHost.zil->DictGet(dict, gLineEndingsKey.Get());
  if (gHost.zil->ObjectType(pair) != kZilArray) return;
  start = EndingAt(pair, 0);
  end = EndingAt(pair, 1);
}

void CPDLineBase::SetLineEndings(SXAtom start, SXAtom end) {
  // Two null atoms pass by the comparison below and go straight to the removal; both notices are
  // sent even if the key is already absent.
  const bool unset = start == kNullAtom && end == kNullAtom;
  if (!unset) {
    SXAtom currentStart{}, currentEnd{};
    GetLineEndings(currentStart, currentEnd);
    if (start == currentStart && end == currentEnd) return;
  }
  // A lone unset end has no name to write: it stands for no ending.
  if (start == kNullAtom) start = pdf_names::gNone.Get();
  if (end == kNullAtom) end = pdf_names::gNone.Get();
  const PDAnnot annot = GetAnnotHandle();
  const ZilObj dict = GetObject();
  const SXAtom key = gLineEndingsKey.Get();
  // This notice must come before the dictionary is touched, and its partner with the same key
  // after. A return added between the two would leave the change open.
  gHost.pdModel->NotifyAnnotWillChange(annot, key);
  if (start == pdf_names::gNone.Get() && end == pdf_names::gNone.Get()) {
    if (gHost.zil->DictHasKey(dict, key)) gHost.zil->DictRemove(dict, key);
  } else {
    const ZilObj pair = GetZilArrayEntry(dict, key, false);
    const ZilDoc zdoc = gHost.zil->DocOfObject(dict);
    gHost.zil->ArrayPut(pair, 0, gHost.zil->NewName(zdoc, false, start));
    gHost.zil->ArrayPut(pair, 1, gHost.zil->NewName(zdoc, false, end));
  }
  gHost.pdModel->NotifyAnnotDidChange(annot, key, 0);
}

void CPDLineBase::GetFillColor(ColorValue& out) {
  GetColorKey(gInteriorColorKey.Get(), out, &NoFill());
}

bool CPDLineBase::SetFillColor(const ColorValue& color) {
  // A false result ends here, before the dirty mark is set.
  if (!SetColorKey(gInteriorColorKey.Get(), color, &NoFill())) return false;
  SetAppearanceDirty();
  return true;
}

}  // namespace vidadi
