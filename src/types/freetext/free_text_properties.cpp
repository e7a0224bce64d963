// The FreeText script properties, written around the common ones in an
// order that lets a moved box carry its callout line with it.

#include <cmath>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "model/props/property_names.h"
#include "types/freetext/pd_free_text.h"

namespace vidadi {

namespace {

// Accepted as input only: SetProperties replaces it with the spelling below.
CachedAtom& gTypewriterRead = pdf_names::gFreeTextTypewriter;
// The PDF standard's spelling, which is what we write.
CachedAtom& gTypewriter = pdf_names::gFreeTextTypeWriter;

// A box whose size changed by no more than this (in 1/65536) was moved.
constexpr double kMoveSlack = 9.0 / 65536.0;
// Four numbers are start and end; six are start, knee and end.
constexpr std::size_t kShortLine = 4;
constexpr std::size_t kLongLine = 6;

double ToDouble(Fixed value) { return gHost.support->FixedToFloat(value); }
Fixed ToFixed(double value) { return gHost.support->FloatToFixed(static_cast<float>(value)); }

/// The value a property writes from: the aggregate itself for one key, its
/// non-empty entry for all keys, or none.
CAgg* Given(CAgg* props, SXAtom key, CachedAtom& name) {
  if (props == nullptr) return nullptr;
  if (key != CPDAnnotImpl::kAllKeys) return key == name.Get() ? props : nullptr;
  if (!props->HasEntryByAtom(name.Get())) return nullptr;
  CAgg& entry = props->EntryByAtom(name.Get());
  return entry.GetKind() == kAggEmpty ? nullptr : &entry;
}

// The reading counterpart of Given. Here an empty entry is still returned, since it is about to be
// filled, and with `onlyExisting` false the entry is requested even if it is absent.
CAgg* Wanted(CAgg* props, SXAtom key, CachedAtom& name, bool onlyExisting) {
  if (props == nullptr) return nullptr;
  if (key != CPDAnnotImpl::kAllKeys) return key == name.Get() ? props : nullptr;
  if (onlyExisting && !props->HasEntryByAtom(name.Get())) return nullptr;
  return &props->EntryByAtom(name.Get());
}

// Gives six numbers even for a line without a separate knee; the knee then repeats the end, a form
// SetCalloutFromValue also accepts.
CAgg CalloutValue(const CalloutLine& line) {
  CAgg value;
  CAggArray& numbers = value.AsArray();
  numbers.Resize(kLongLine);
  const double n[kLongLine] = {line.start.x, line.start.y, line.knee.x,
                               line.knee.y,  line.end.x,   line.end.y};
  for (std::size_t i = 0; i < kLongLine; ++i) numbers[i] = CAgg(n[i]);
  return value;
}

}  // namespace

void CPDFreeText::GetProperties(CAgg* props, SXAtom key, bool onlyExisting) {
  CPDAnnotImpl::GetProperties(props, key, onlyExisting);
  const auto want = [&](CachedAtom& name) { return Wanted(props, key, name, onlyExisting); };
  if (CAgg* out = want(property_names::gFillColor)) {
    ColorValue fill{};
    GetFillColor(fill);
    *out = CAgg(fill);
  }
  if (CAgg* out = want(property_names::gAlignment)) *out = CAgg(GetQuadding());
  if (CAgg* out = want(property_names::gTextFont)) {
    const SXAtom font = GetDAFont();
    *out = CAgg(font == kNullAtom ? pdf_names::gHelvetica.Get() : font);
  }
  if (CAgg* out = want(property_names::gTextSize)) *out = CAgg(ToDouble(GetDAFontSize()));
  if (CAgg* out = want(property_names::gLinespacing)) *out = CAgg(ToDouble(GetLineSpacing()));
  if (CAgg* out = want(property_names::gCallout)) {
    CalloutLine line;
    // When no line can be read, the output is left as it was.
    if (ReadCalloutLine(line)) *out = CalloutValue(line);
  }
  if (CAgg* out = want(property_names::gLineEnding)) *out = CAgg(GetLineEnding());
}

void CPDFreeText::SetCalloutFromValue(CAgg& value) {
  CAggArray& numbers = value.ConvertElementsTo(kAggDouble);
  // Three numbers or fewer make no line and are ignored.
  if (numbers.size() < kShortLine) return;
  // Five numbers, or more than six, raise before anything is written.
  if (numbers.size() != kShortLine && numbers.size() != kLongLine)
    RaiseHostError(kErrBadIndex, "a callout line takes four or six numbers");
  const auto point = [&](std::size_t i) {
    return DoublePoint{numbers[i].AsDouble(), numbers[i + 1].AsDouble()};
  };
  CalloutLine line;
  line.start = point(0);
  line.end = point(numbers.size() - 2);
  // The numbers 10, 20, 30, 40 give start (10, 20) and put both end and knee at (30, 40). With six
  // numbers the knee is read from index 2 and the end from index 4.
  line.knee = numbers.size() == kLongLine ? point(2) : line.end;
  WriteCalloutLine(line);
  SetAppearanceDirty();
}

// `before` must be the box as it stood before the new rectangle was stored. A resized box returns
// early and keeps its line, since one offset could not fit all its edges.
void CPDFreeText::FollowMovedBox(const DoubleRect& before) {
  DoubleRect after{};
  GetRectAndRD(after);
  if (std::abs(after.GetWidth() - before.GetWidth()) > kMoveSlack ||
      std::abs(after.GetHeight() - before.GetHeight()) > kMoveSlack)
    return;
  CalloutLine line;
  if (!ReadCalloutLine(line)) return;
  // A box whose left goes from 100 to 110 and top from 200 to 195 gives dx 10 and dy -5, so a knee
  // at (80, 150) moves to (90, 145).
  const double dx = after.left - before.left, dy = after.top - before.top;
  if (dx == 0 && dy == 0) return;
  // The start point stays on what the callout points at.
  line.knee.Offset(dx, dy);
  line.end.Offset(dx, dy);
  WriteCalloutLine(line);
  SetAppearanceDirty();
}

// The order of steps matters: text settings, then the common properties, then whatever depends on
// the stored rectangle or intent. For a single key `props` is itself the value, so `given` answers
// for that one name; for all keys it looks up each entry.
void CPDFreeText::SetProperties(CAgg* props, SXAtom key) {
  const auto given = [&](CachedAtom& name) { return Given(props, key, name); };
  CAgg* font = given(property_names::gTextFont);
  CAgg* size = given(property_names::gTextSize);
  CAgg* spacing = given(property_names::gLinespacing);
  if (font != nullptr) SetDAFont(font->AsAtom());
  if (size != nullptr) SetDAFontSize(ToFixed(size->AsDouble()));
  if (spacing != nullptr) SetLineSpacing(ToFixed(spacing->AsDouble()));

  CAgg* callout = given(property_names::gCallout);
  // An explicit callout takes precedence: the line follows the box only when a rectangle comes
  // without one.
  const bool rectOnly = callout == nullptr && given(property_names::gRect) != nullptr;
  DoubleRect before{};
  // Read now, because the base call below may overwrite the rectangle that FollowMovedBox compares
  // with.
  if (rectOnly) GetRectAndRD(before);

  CPDAnnotImpl::SetProperties(props, key);
  // The default style takes in the stroke colour as well as the font and size, so it is rebuilt
  // after the base call and sees the colour as that call left it.
  if (font != nullptr || size != nullptr || spacing != nullptr) RebuildDefaultStyle();

  if (CAgg* in = given(property_names::gIntent)) {
    // Both spellings of the typewriter intent are read; the standard's is written.
    if (in->AsAtom() == gTypewriterRead.Get()) SetIntent(gTypewriter.Get());
    // DrawForm chooses between callout and plain box through IsCallout, so a written intent calls
    // for a new drawing.
    SetAppearanceDirty();
  }
  if (rectOnly) FollowMovedBox(before);
  if (CAgg* in = given(property_names::gFillColor)) SetFillColor(in->AsColor());
  if (CAgg* in = given(property_names::gAlignment)) SetQuadding(in->AsInt());
  if (given(property_names::gContents) != nullptr ||
      given(property_names::gRichContents) != nullptr)
    SetAppearanceDirty();
  // Written after the rectangle is in place, so the given points are stored as they are and are
  // not shifted along with the box.
  if (callout != nullptr) SetCalloutFromValue(*callout);
  if (CAgg* in = given(property_names::gLineEnding)) SetLineEnding(in->AsAtom());
}

}  // namespace vidadi
