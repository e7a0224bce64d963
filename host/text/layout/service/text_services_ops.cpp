// Text services: styled text laid out by the engine of this folder and
// written as content in the context's document.

#include "host/text/layout/service/text_services_ops.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/document/objects/object_refs.h"
#include "host/document/richtext/span_cabinets.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/text/host_text_record.h"
#include "host/text/layout/fallback/font_fallback.h"
#include "host/text/layout/layout/content_writer.h"
#include "host/text/layout/service/text_context.h"
#include "host/text/layout/service/text_styles.h"

namespace verdant::text_layout {

namespace {

constexpr std::uint32_t kContextVersion = 1;
// FitText returns multiples of this step, apart from the case where it falls back to the minimum
// size. It is also the lowest minimum size FitText accepts.
constexpr double kFitStep = 0.25;  // points
// Stands in for a size of 0 or less in FitText; the other operations refuse such a size through
// SizedStyle.
constexpr double kDefaultFitSize = 12;
constexpr const char* kFontCategory = "Font";

struct Box {
  double left, top, right, bottom;
};

// The corners may come in any order: y grows upward, so the larger y becomes the top and the
// smaller the bottom. A rect with left 300, right 100, top 50 and bottom 700 becomes left 100,
// right 300, top 700, bottom 50.
Box BoxOf(const FixedRect* rect, const char* operation) {
  if (rect == nullptr) RaiseError(kErrBadParameter, std::string(operation) + ": no box");
  const double a = rect->top.ToDouble();
  const double b = rect->bottom.ToDouble();
  const double l = rect->left.ToDouble();
  const double r = rect->right.ToDouble();
  return Box{std::min(l, r), std::max(a, b), std::max(l, r), std::min(a, b)};
}

/// The record's style, refusing a size of 0 or less.
TextStyle SizedStyle(const VerdTextAttributes* attributes, const char* operation) {
  TextStyle style = StyleOfAttributes(attributes, operation);
  if (!(style.size > 0))
    RaiseError(kErrBadParameter, std::string(operation) + ": the font size is not above 0");
  return style;
}

// A null text counts as an empty string and is still appended with the style.
StyledText PlainText(SXText text, const TextStyle& style, const char* operation) {
  StyledText styled;
  styled.Append(text ? TextOf(text, operation).units : std::u16string(), style);
  return styled;
}

StyledText RichText(SXCabinet spans, const TextStyle& style) {
  return TextOfSpans(rich_contents::SpansOfCabinet(spans, "the laid-out rich text"), style);
}

// Fills the metrics that GetFontMetrics later hands out, replacing those of the previous layout.
// The line height is the given spacing when above 0, otherwise the first line's own height: ascent
// 9, descent 3 and gap 1 give 13. Text without lines gives 0 for both first ascent and line
// height.
void Remember(VerdTextContextRec& context, const LaidText& laid, double lineSpacing) {
  const double first = laid.lines.empty() ? 0 : laid.lines.front().ascent;
  const double line = lineSpacing > 0      ? lineSpacing
                      : laid.lines.empty() ? 0
                                           : laid.lines.front().height();
  context.last =
      VerdTextMetrics{Fixed::FromDouble(first), Fixed::FromDouble(laid.Height(lineSpacing)),
                      Fixed::FromDouble(laid.Width()), Fixed::FromDouble(line)};
}

// The common last stage of LayoutPlainText, LayoutRichText and LayoutToContent: break into lines,
// write the content, then record metrics and fonts. A closed document raises in FontsOf before any
// layout work is done.
SXText ContentInBox(VerdTextContextRec& context, const StyledText& text, const Box& box,
                    std::uint32_t flags, double lineSpacing, bool* overflow,
                    const char* operation) {
  DocumentFonts& fonts = FontsOf(context, operation);
  // The box width limits the lines only with the wrap flag; the box's sides go to the placement
  // either way.
  const std::optional<double> wrap =
      flags & kVerdLayoutWrap ? std::optional<double>(box.right - box.left) : std::nullopt;
  const LaidText laid = LayOut(text, wrap);
  Placement placement{box.left, box.right, box.top, box.bottom, lineSpacing};
  // The placement starts at the box's top edge, and the first baseline must lie one ascent below
  // it to keep the line inside. With the top at 700 and an ascent of 9 the baseline is at 691.
  if (!laid.lines.empty()) placement.firstBaseline -= laid.lines.front().ascent;
  WrittenContent written = WriteContent(laid, placement, fonts);
  // Metrics and used fonts change only after the writing succeeded, so a call that raises there
  // leaves the context's earlier values alone.
  Remember(context, laid, lineSpacing);
  // A set, so a font used by several layouts is reported once by UsedFonts.
  context.used.insert(written.fonts.begin(), written.fonts.end());
  if (overflow != nullptr) *overflow = written.overflow;
  return NewTextObject(std::u16string(written.content.begin(), written.content.end()));
}

// Tries one size on a copy, giving every style that size. Height is taken with spacing 0, so the
// lines' own heights count and the record's line spacing plays no part. The margin of 1e-6 keeps
// rounding in the sums from refusing text that fills the box exactly.
bool FitsAt(const StyledText& text, double size, double width, double height, bool wrap) {
  StyledText sized = text;
  for (TextStyle& style : sized.styles) style.size = size;
  const LaidText laid = LayOut(sized, wrap ? std::optional<double>(width) : std::nullopt);
  return laid.Height(0) <= height + 1e-6 && laid.Width() <= width + 1e-6;
}

}  // namespace

VerdTextContext OpenContext(ZilDoc doc, std::uint32_t flags, std::uint32_t version) {
  return GuardHostOp("VerdTextServices.OpenContext", [&] {
    if (flags != 0 || version != kContextVersion)
      RaiseError(kErrBadParameter, "VerdTextServices.OpenContext: flags " + std::to_string(flags) +
                                       " and version " + std::to_string(version) +
                                       " are not 0 and 1");
    return NewContext(doc);
  });
}

void CloseContext(VerdTextContext context) {
  GuardHostOp("VerdTextServices.CloseContext", [&] { EndContext(context); });
}

// Stores only the styled text; lines are broken in LayoutToContent, so one layout can be placed in
// boxes of different widths. The context owns the record until ReleaseLayout or CloseContext
// deletes it.
VerdTextLayout CreateLayout(VerdTextContext context, SXCabinet spans,
                            const VerdTextAttributes* attributes) {
  constexpr const char* kOp = "VerdTextServices.CreateLayout";
  return GuardHostOp(kOp, [&] {
    VerdTextContextRec& record = ContextOf(context, kOp);
    auto layout = std::make_unique<VerdTextLayoutRec>();
    layout->text = RichText(spans, SizedStyle(attributes, kOp));
    // Listed before release, so a failing insert still leaves the unique_ptr to free the record.
    record.layouts.insert(layout.get());
    return layout.release();
  });
}

SXText LayoutPlainText(VerdTextContext context, SXText text, const VerdTextAttributes* attributes,
                       const FixedRect* box, std::uint32_t flags) {
  constexpr const char* kOp = "VerdTextServices.LayoutPlainText";
  return GuardHostOp(kOp, [&] {
    VerdTextContextRec& record = ContextOf(context, kOp);
    const StyledText styled = PlainText(text, SizedStyle(attributes, kOp), kOp);
    // Reading attributes here relies on SizedStyle having already raised for a null record.
    return ContentInBox(record, styled, BoxOf(box, kOp), flags, attributes->lineSpacing.ToDouble(),
                        nullptr, kOp);
  });
}

SXText LayoutRichText(VerdTextContext context, SXCabinet spans,
                      const VerdTextAttributes* attributes, const FixedRect* box,
                      std::uint32_t flags) {
  constexpr const char* kOp = "VerdTextServices.LayoutRichText";
  return GuardHostOp(kOp, [&] {
    VerdTextContextRec& record = ContextOf(context, kOp);
    const StyledText styled = RichText(spans, SizedStyle(attributes, kOp));
    return ContentInBox(record, styled, BoxOf(box, kOp), flags, attributes->lineSpacing.ToDouble(),
                        nullptr, kOp);
  });
}

// The origin's y is the first baseline itself, so no ascent is subtracted as it is in
// ContentInBox. Nothing wraps, and the flags are ignored.
SXText LayoutTextAt(VerdTextContext context, SXText text, const VerdTextAttributes* attributes,
                    const FixedPoint* origin, std::uint32_t /*flags*/) {
  constexpr const char* kOp = "VerdTextServices.LayoutTextAt";
  return GuardHostOp(kOp, [&] {
    VerdTextContextRec& record = ContextOf(context, kOp);
    if (origin == nullptr) RaiseError(kErrBadParameter, std::string(kOp) + ": no origin");
    const StyledText styled = PlainText(text, SizedStyle(attributes, kOp), kOp);
    const LaidText laid = LayOut(styled, std::nullopt);
    const double x = origin->x.ToDouble();
    const double spacing = attributes->lineSpacing.ToDouble();
    // Left and right are the same x and there is no bottom: the text is placed from a point and
    // not within a box.
    WrittenContent written = WriteContent(
        laid, Placement{x, x, origin->y.ToDouble(), std::nullopt, spacing}, FontsOf(record, kOp));
    Remember(record, laid, spacing);
    record.used.insert(written.fonts.begin(), written.fonts.end());
    return NewTextObject(std::u16string(written.content.begin(), written.content.end()));
  });
}

// Line spacing is an argument because the layout record keeps no attributes. This is the one
// operation that passes the caller's overflow pointer on, and it may be null.
SXText LayoutToContent(VerdTextContext context, VerdTextLayout layout, const FixedRect* box,
                       std::uint32_t flags, Fixed lineSpacing, bool* overflow) {
  constexpr const char* kOp = "VerdTextServices.LayoutToContent";
  return GuardHostOp(kOp, [&] {
    VerdTextContextRec& record = ContextOf(context, kOp);
    const VerdTextLayoutRec& laid = LayoutOf(record, layout, kOp);
    return ContentInBox(record, laid.text, BoxOf(box, kOp), flags, lineSpacing.ToDouble(), overflow,
                        kOp);
  });
}

// Lays the text out unwrapped and writes nothing, so the used fonts stay as they were and the
// document is not looked up. The metrics for GetFontMetrics are still replaced. Either result
// pointer may be null.
void MeasureText(VerdTextContext context, SXText text, const VerdTextAttributes* attributes,
                 Fixed* width, Fixed* height) {
  constexpr const char* kOp = "VerdTextServices.MeasureText";
  GuardHostOp(kOp, [&] {
    VerdTextContextRec& record = ContextOf(context, kOp);
    // The spacing is read before SizedStyle refuses a null record, hence the null test here.
    const double spacing = attributes ? attributes->lineSpacing.ToDouble() : 0;
    const LaidText laid = LayOut(PlainText(text, SizedStyle(attributes, kOp), kOp), std::nullopt);
    Remember(record, laid, spacing);
    if (width != nullptr) *width = Fixed::FromDouble(laid.Width());
    if (height != nullptr) *height = Fixed::FromDouble(laid.Height(spacing));
  });
}

// Finds the largest quarter-point size, up to the record's own, at which the text fits. The
// context is only checked, so its remembered metrics and used fonts do not change.
Fixed FitText(VerdTextContext context, SXText text, const VerdTextAttributes* attributes,
              Fixed width, Fixed height, std::uint32_t flags, Fixed minimumSize) {
  constexpr const char* kOp = "VerdTextServices.FitText";
  return GuardHostOp(kOp, [&] {
    ContextOf(context, kOp);
    TextStyle style = StyleOfAttributes(attributes, kOp);
    const double largest = style.size > 0 ? style.size : kDefaultFitSize;
    // A minimum of 0 becomes 0.25, and one above the largest size becomes the largest size.
    const double smallest = std::clamp(minimumSize.ToDouble(), kFitStep, largest);
    style.size = largest;
    const StyledText styled = PlainText(text, style, kOp);
    const bool wrap = (flags & kVerdLayoutWrap) != 0;
    // Sizes on quarter points: the largest that fits, searched by halving.
    auto lo = static_cast<long>(std::ceil(smallest / kFitStep));
    // The lower bound is rounded up to the grid and the upper one down: 6.1 gives step 25 (6.25
    // points), 12.1 gives step 48 (12 points).
    auto hi = static_cast<long>(std::floor(largest / kFitStep));
    // When even the lower bound is too big, the minimum comes back anyway, so getting it is no
    // promise that the text fits.
    if (!FitsAt(styled, lo * kFitStep, width.ToDouble(), height.ToDouble(), wrap))
      return Fixed::FromDouble(smallest);
    // On each pass lo is known to fit and everything above hi is ruled out, on the premise that
    // text fitting at one size also fits at smaller ones. From 24 and 48 the first try is 36,
    // which is 9 points; if that fails, hi becomes 35.
    while (lo < hi) {
      // Rounded up so that the range shrinks: with lo 47 and hi 48 this gives 48, while rounding
      // down would give 47 and repeat forever if it fits.
      const long mid = (lo + hi + 1) / 2;
      if (FitsAt(styled, mid * kFitStep, width.ToDouble(), height.ToDouble(), wrap))
        lo = mid;
      else
        hi = mid - 1;
    }
    return Fixed::FromDouble(lo * kFitStep);
  });
}

// Returns an array from AllocateBlock, or null with a count of 0 when the context has used no
// font. The entries follow the set's pointer order, not the order of use.
VerdUsedFont* UsedFonts(VerdTextContext context, std::int32_t* count) {
  constexpr const char* kOp = "VerdTextServices.UsedFonts";
  return GuardHostOp(kOp, [&]() -> VerdUsedFont* {
    VerdTextContextRec& record = ContextOf(context, kOp);
    if (count == nullptr) RaiseError(kErrBadParameter, std::string(kOp) + ": no count");
    *count = 0;
    // Not tested for null here, because FontsOf on the next line raises when the same lookup finds
    // no document. That call must stay ahead of WrapObject.
    LowLevelDocument* doc = FindDocument(record.serial);
    FontsOf(record, kOp).UpdateAll();
    if (record.used.empty()) return nullptr;
    auto* fonts =
        static_cast<VerdUsedFont*>(AllocateBlock(sizeof(VerdUsedFont) * record.used.size()));
    std::int32_t at = 0;
    for (EmbeddedFont* font : record.used)
      fonts[at++] = VerdUsedFont{InternAtom(kFontCategory), InternAtom(font->key()),
                                 WrapObject(*doc, font->font())};
    *count = at;
    return fonts;
  });
}

// The record is cleared before the context is checked, so a bad context leaves zeros in it. A
// context that has laid out nothing yet also gives zeros.
void GetFontMetrics(VerdTextContext context, VerdTextMetrics* metrics, std::uint32_t /*flags*/,
                    std::uint32_t /*reserved*/) {
  constexpr const char* kOp = "VerdTextServices.GetFontMetrics";
  GuardHostOp(kOp, [&] {
    if (metrics == nullptr) RaiseError(kErrBadParameter, std::string(kOp) + ": no record");
    *metrics = VerdTextMetrics{};
    *metrics = ContextOf(context, kOp).last;
  });
}

// A null layout is accepted before the context is looked at. Otherwise LayoutOf must find the
// handle in the context, so a second release raises instead of deleting twice.
void ReleaseLayout(VerdTextContext context, VerdTextLayout layout) {
  constexpr const char* kOp = "VerdTextServices.ReleaseLayout";
  GuardHostOp(kOp, [&] {
    if (layout == nullptr) return;
    VerdTextContextRec& record = ContextOf(context, kOp);
    delete &LayoutOf(record, layout, kOp);
    record.layouts.erase(layout);
  });
}

void GetFamilyFontMetrics(PDDoc /*doc*/, const char* family, bool bold, bool italic, Fixed size,
                          VerdFontMetrics* metrics) {
  constexpr const char* kOp = "VerdTextServices.GetFamilyFontMetrics";
  GuardHostOp(kOp, [&] {
    if (metrics == nullptr) RaiseError(kErrBadParameter, std::string(kOp) + ": no record");
    *metrics = VerdFontMetrics{};
    const ShapingFace& face =
        FontFallback::Instance().Match(RequestForName(family ? family : "", bold, italic));
    // Converts font units to points. With 1000 units per em at size 12 the scale is 0.012:
    // ascender 750 gives 9, descender -250 gives a positive 3, and with a line gap of 100 the line
    // height is 13.2.
    const double scale = size.ToDouble() / face.unitsPerEm();
    *metrics = VerdFontMetrics{
        Fixed::FromDouble(face.ascender() * scale), Fixed::FromDouble(-face.descender() * scale),
        Fixed::FromDouble(face.capHeight() * scale),
        Fixed::FromDouble((face.ascender() - face.descender() + face.lineGap()) * scale)};
  });
}

SXAtom FaceForCharacter(const char* family, std::uint32_t character) {
  return GuardHostOp("VerdTextServices.FaceForCharacter", [&]() -> SXAtom {
    FontFallback& fonts = FontFallback::Instance();
    const FontRequest request = RequestForName(family ? family : "", false, false);
    ShapingFace& own = fonts.Match(request);
    // The family's own face is preferred, and another is sought only when it lacks the character,
    // the order ShapeRange follows too. If no face covers it, the result is kNullAtom.
    const ShapingFace* face = own.HasCharacter(character) ? &own : fonts.Cover(request, character);
    return face == nullptr ? kNullAtom : InternAtom(face->postScriptName());
  });
}

}  // namespace verdant::text_layout
