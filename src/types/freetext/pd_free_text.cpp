/*
 * Reads and writes the FreeText entries straight in the annotation's dictionary, keeping no copy
 * of its own. Text colour and line spacing share the "DA" string, so each setter parses all of it
 * into a record, changes one field and writes the whole back. The setters for colours, spacing and
 * line ending mark the appearance dirty, while WriteCalloutLine neither does that nor notifies,
 * and leaves both to its caller. Hit tests read the callout line back and add its two segments to
 * the base's distance.
 */
#include "types/freetext/pd_free_text.h"

#include <algorithm>
#include <array>

#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg.h"
#include "core/geometry/fixed_distances.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/text_string.h"
#include "model/props/property_names.h"
#include "model/textstate/default_appearance.h"
#include "types/freetext/callout_geometry.h"

namespace vidadi {

namespace {

CachedAtom& gFillKey = pdf_names::gC;
CachedAtom& gCalloutKey = pdf_names::gCL;
CachedAtom& gLineEndingKey = pdf_names::gLE;
CachedAtom& gCalloutIntent = pdf_names::gFreeTextCallout;

constexpr Fixed kDefaultBoxSize = Fixed::FromInt(100);
// Element counts of a valid "CL", two numbers a point: start and end, or start, knee and end.
constexpr std::int32_t kShortLine = 4;
constexpr std::int32_t kLongLine = 6;
constexpr float kSmallestSpacing = 4.0f;
constexpr float kLargestSpacing = 144.0f;

// A static, so that its address stays good for the colour calls that take their default by
// pointer.
const ColorValue& NoFill() {
  static const ColorValue none{kColorNone, {}};
  return none;
}

DoubleRect InnerBox(CPDAnnotImpl& impl) {
  DoubleRect box{};
  impl.GetRectAndRD(box);
  return box;
}

}  // namespace

CPDFreeText::CPDFreeText(PDDoc doc, const FixedRect& rect, SXAtom subtype)
    : CPDAnnotImpl(doc, FixedPoint{rect.left, rect.bottom}, FixedPoint{rect.right, rect.top},
                   subtype) {}

CPDFreeText::CPDFreeText(std::int32_t pageHint, PDAnnot handle) : CPDAnnotImpl(pageHint, handle) {}

// Goes by the intent alone. A callout may still have no usable "CL", so callers also check what
// ReadCalloutLine returns.
bool CPDFreeText::IsCallout() { return GetIntent() == gCalloutIntent.Get(); }

// ---- colours and "DA" ----

void CPDFreeText::GetStrokeColor(ColorValue& out) {
  if (!gHost.zil->DictHasKey(GetObject(), pdf_names::gDA.Get())) {
    out = NoFill();
    return;
  }
  GetDAColors(nullptr, &out);
}

bool CPDFreeText::SetStrokeColor(const ColorValue& color) {
  DefaultAppearance record;
  // Init puts defaults in the record, and parsing overlays them. Without "DA" the comparison and
  // the rewrite below work from the defaults.
  record.Init();
  if (gHost.zil->DictHasKey(GetObject(), pdf_names::gDA.Get())) {
    CTextStringPtr text(TextString::Create(nullptr, kTextPDF));
    GetTextKey(pdf_names::gDA.Get(), text.get(), nullptr);
    ParseDefaultAppearance(text.get(), record);
  }
  // Asking for the default colour while "DA" is absent ends here too: it returns false and adds no
  // "DA".
  if (ColorValuesEqual(&color, &record.fillColour)) return false;
  record.fillColour = color;
  CTextStringPtr written(TextString::Create(nullptr, kTextPDF));
  record.Write(true, written.get());
  SetTextKey(pdf_names::gDA.Get(), written.get(), nullptr);
  SetAppearanceDirty();
  return true;
}

void CPDFreeText::GetFillColor(ColorValue& out) { GetColorKey(gFillKey.Get(), out, &NoFill()); }

bool CPDFreeText::SetFillColor(const ColorValue& color) {
  const bool changed = SetColorKey(gFillKey.Get(), color, &NoFill());
  SetAppearanceDirty();
  return changed;
}

Fixed CPDFreeText::GetLineSpacing() {
  DefaultAppearance record;
  record.Init();
  // Without "DA" the answer is the leading that Init sets, the same value SetLineSpacing compares
  // with.
  if (!gHost.zil->DictHasKey(GetObject(), pdf_names::gDA.Get())) return record.leading;
  CTextStringPtr text(TextString::Create(nullptr, kTextPDF));
  GetTextKey(pdf_names::gDA.Get(), text.get(), nullptr);
  ParseDefaultAppearance(text.get(), record);
  return record.leading;
}

void CPDFreeText::SetLineSpacing(Fixed spacing) {
  // 0 means the font's own leading, so it must skip the limits, which would turn it into 4. Other
  // values are clamped: 2 becomes 4, and 200 becomes 144.
  if (spacing.raw != 0) {
    const float points = gHost.support->FixedToFloat(spacing);
    if (points < kSmallestSpacing) spacing = Fixed::FromDouble(kSmallestSpacing);
    if (points > kLargestSpacing) spacing = Fixed::FromDouble(kLargestSpacing);
  }
  DefaultAppearance record;
  record.Init();
  CTextStringPtr text(TextString::Create(nullptr, kTextPDF));
  if (gHost.zil->DictHasKey(GetObject(), pdf_names::gDA.Get())) {
    GetTextKey(pdf_names::gDA.Get(), text.get(), nullptr);
    ParseDefaultAppearance(text.get(), record);
  }
  // Compared after clamping: asking for 200 when "DA" already holds 144 writes nothing and leaves
  // the dirty flag alone.
  if (record.leading == spacing) return;
  record.leading = spacing;
  CTextStringPtr written(TextString::Create(nullptr, kTextPDF));
  record.Write(false, written.get());
  SetTextKey(pdf_names::gDA.Get(), written.get(), nullptr);
  SetAppearanceDirty();
}

// ---- callout line and its ending ----

bool CPDFreeText::ReadCalloutLine(CalloutLine& out) {
  const ZilObj dict = GetObject();
  if (!gHost.zil->DictHasKey(dict, gCalloutKey.Get())) return false;
  const ZilObj array = gHost.zil->DictGet(dict, gCalloutKey.Get());
  if (gHost.zil->ObjectType(array) != kZilArray) return false;
  const std::int32_t count = gHost.zil->ElementCount(array);
  if (count != kShortLine && count != kLongLine) return false;
  // The numbers are gathered and checked here first, so a false return leaves `out` untouched.
  std::array<double, kLongLine> n{};
  for (std::int32_t i = 0; i < count; ++i) {
    const ZilObj item = gHost.zil->ArrayGet(array, i);
    const std::int32_t type = gHost.zil->ObjectType(item);
    if (type != kZilInteger && type != kZilFixed) return false;
    // Stored numbers are single precision.
    n[static_cast<std::size_t>(i)] =
        static_cast<float>(type == kZilInteger ? static_cast<double>(gHost.zil->IntegerValue(item))
                                               : gHost.zil->RealValue(item));
  }
  out.start = {n[0], n[1]};
  // A four-number line gets its knee on its end, so callers can walk start, knee, end without
  // asking which form was stored.
  if (count == kShortLine) {
    out.end = {n[2], n[3]};
    out.knee = out.end;
    return true;
  }
  out.knee = {n[2], n[3]};
  out.end = {n[4], n[5]};
  // Some writers list the end before the knee.
  const DoubleRect box = InnerBox(*this);
  // Swaps only when the end is off the box and the knee is on it. With a box from 100 to 200 both
  // ways, a knee at (100, 150) and an end at (60, 150) change places; if both or neither touch the
  // box, the stored order stands.
  if (EdgeOfPoint(out.end, box) == kNoEdge && EdgeOfPoint(out.knee, box) != kNoEdge)
    std::swap(out.knee, out.end);
  return true;
}

void CPDFreeText::WriteCalloutLine(const CalloutLine& line) {
  // An exact comparison. It holds for lines read from four numbers, whose knee is copied from the
  // end, so they are written as four again.
  const bool straight = line.knee == line.end;
  const ZilDoc doc = GetZilDoc();
  const ZilObj array = gHost.zil->NewArray(doc, false, kLongLine);
  std::array<double, kLongLine> n{line.start.x, line.start.y, line.knee.x,
                                  line.knee.y,  line.end.x,   line.end.y};
  std::int32_t index = 0;
  const auto put = [&](double v) {
    gHost.zil->ArrayPut(array, index++, gHost.zil->NewReal(doc, false, static_cast<float>(v)));
  };
  put(n[0]);
  put(n[1]);
  // The start is already written. A straight line jumps to index 4 and skips the knee, storing
  // n[0], n[1], n[4], n[5]; a bent one goes on from index 2 and stores all six.
  for (std::size_t i = straight ? 4 : 2; i < n.size(); ++i) put(n[i]);
  gHost.zil->DictPut(GetObject(), gCalloutKey.Get(), array);
}

SXAtom CPDFreeText::GetLineEnding() {
  const ZilObj dict = GetObject();
  if (!gHost.zil->DictHasKey(dict, gLineEndingKey.Get())) return pdf_names::gNone.Get();
  const ZilObj value = gHost.zil->DictGet(dict, gLineEndingKey.Get());
  if (gHost.zil->ObjectType(value) != kZilName) return pdf_names::gNone.Get();
  return gHost.zil->NameValue(value);
}

void CPDFreeText::SetLineEnding(SXAtom ending) {
  // Null is turned into "None" first, so that the comparison and the removal below have one value
  // to test for.
  if (ending == kNullAtom) ending = pdf_names::gNone.Get();
  // Must stay ahead of the first notification: a return after it would leave a "will change"
  // without its "did change".
  if (ending == GetLineEnding()) return;
  const PDAnnot annot = GetAnnotHandle();
  const SXAtom key = gLineEndingKey.Get();
  gHost.pdModel->NotifyAnnotWillChange(annot, key);
  const ZilObj dict = GetObject();
  if (ending == pdf_names::gNone.Get()) {
    if (gHost.zil->DictHasKey(dict, key)) gHost.zil->DictRemove(dict, key);
  } else {
    gHost.zil->DictPut(dict, key, gHost.zil->NewName(GetZilDoc(), false, ending));
  }
  gHost.pdModel->NotifyAnnotDidChange(annot, key, 0);
  SetAppearanceDirty();
}

// ---- hit test ----

Fixed CPDFreeText::DistanceToPoint(const FixedPoint& point) {
  Fixed nearest = CPDAnnotImpl::DistanceToPoint(point);
  CalloutLine line;
  // A distance of zero cannot be bettered, so "CL" is read only for a callout whose box the point
  // misses.
  if (!IsCallout() || nearest == Fixed{} || !ReadCalloutLine(line)) return nearest;
  const auto fixed = [](const DoublePoint& p) {
    return FixedPoint{FixedFromDouble(p.x), FixedFromDouble(p.y)};
  };
  nearest = std::min(nearest, FixedPointLineDistance(fixed(line.start), fixed(line.knee), point));
  return std::min(nearest, FixedPointLineDistance(fixed(line.knee), fixed(line.end), point));
}

// ---- factory ----

std::unique_ptr<CPDAnnotImpl> CPDFreeTextImplFactory::CreateFromProperties(SXAtom subtype,
                                                                           PDDoc doc, CAgg& props) {
  FixedRect rect{Fixed{}, kDefaultBoxSize, kDefaultBoxSize, Fixed{}};  // left, top, right, bottom
  const SXAtom rectKey = property_names::gRect.Get();
  // An entry that is present but empty counts as absent and keeps the default square.
  if (props.HasEntryByAtom(rectKey) && props.EntryByAtom(rectKey).GetKind() != kAggEmpty)
    rect = FixedRectFromDoubleRect(props.EntryByAtom(rectKey).AsDoubleRect());
  auto impl = std::make_unique<CPDFreeText>(doc, rect, subtype);
  // The rectangle is needed to construct the annotation; the remaining properties are applied
  // afterwards, from the same cabinet.
  impl->SetProperties(&props, CPDAnnotImpl::kAllKeys);
  return impl;
}

}  // namespace vidadi
