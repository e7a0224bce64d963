/*
 * Reads a mark's overlay text and text style once, then lays the text out area by area and writes
 * the same result to the preview and, when there is one, to the overlay. For each area the quad
 * becomes a box, the size is fitted if none is fixed, and a repeated text is joined into one line
 * and written once per row. One text session does all the measuring and writing: it is opened on
 * the document before the loop and hands its fonts to the writers after the last text.
 */
#include "types/redact/overlay_text.h"

#include <algorithm>

#include "appearance/textwriter/text_services_session.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "core/text/text_string.h"
#include "types/redact/overlay_repeat.h"
#include "types/redact/pd_redact.h"

namespace vidadi {

namespace {

// Text of size 0 is fitted to each area; this is its size until then.
constexpr Fixed kAutoStartSize = Fixed::FromInt(4);
constexpr Fixed kSmallestFittedSize = Fixed::FromInt(1);
constexpr std::uint32_t kNoWrap = 0;

// Starts as an empty box at p0 and grows over the other corners, so their order does not matter; a
// slanted quad gives the larger upright box around it.
FixedRect BoxOf(const FixedQuad& q) {
  FixedRect box{q.p0.x, q.p0.y, q.p0.x, q.p0.y};
  for (const FixedPoint& p : {q.p1, q.p2, q.p3}) {
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.bottom = std::min(box.bottom, p.y);
    box.top = std::max(box.top, p.y);
  }
  return box;
}

/// The colour as RGB for the text services; false for no colour.
bool RgbOf(const ColorValue& c, Fixed rgb[3]) {
  const double one = 1.0;
  switch (c.space) {
    case kColorGray:
      rgb[0] = rgb[1] = rgb[2] = c.components[0];
      return true;
    case kColorRGB:
      for (int i = 0; i < 3; ++i) rgb[i] = c.components[i];
      return true;
    case kColorCMYK:
      // The fourth component darkens all three: 0.25 with 0.5 gives 1 - 0.25 - 0.5 = 0.25, and
      // 0.75 with 0.5 stops at 0 instead of going negative.
      for (int i = 0; i < 3; ++i)
        rgb[i] = Fixed::FromDouble(
            std::max(0.0, one - c.components[i].ToDouble() - c.components[3].ToDouble()));
      return true;
    default:
      return false;
  }
}

}  // namespace

void DrawOverlayText(CPDRedact& mark, const std::vector<FixedQuad>& areas,
                     CContentStreamWriter& preview, CContentStreamWriter* overlay) {
  CTextStringPtr text(TextString::NewWithLength(0, kTextUnicode));
  mark.GetTextKey(pdf_names::gOverlayText.Get(), text.get(), nullptr);
  if (TextString::GetCharCount(text.get()) == 0 || areas.empty()) return;

  const SXAtom font = mark.GetDAFont();
  const CHostText fontName(font == kNullAtom ? "Helvetica" : gHost.core->AtomText(font),
                           HostTextForm::kPDFText);
  VerdTextAttributes attributes{};
  attributes.fontName = fontName.get();
  ColorValue color{};
  mark.GetDAColors(nullptr, &color);
  bool fitted = false, repeat = false;
  // Without a text colour the whole block is skipped: the size stays 0, so each area fits its own
  // below, and the text is not repeated.
  if (RgbOf(color, attributes.color)) {
    attributes.hasColor = true;
    attributes.alignment = mark.GetQuadding();
    attributes.fontSize = mark.GetDAFontSize();
    if (attributes.fontSize < kSmallestFittedSize) {
      attributes.fontSize = kAutoStartSize;
      fitted = true;
    }
    repeat = mark.GetBoolKey(pdf_names::gRepeat.Get(), false);
  }

  TextServicesSession session;
  session.Open(gHost.zil->DocOfObject(mark.GetObject()));
  const CHostText once(text.get());
  for (const FixedQuad& area : areas) {
    FixedRect box = BoxOf(area);
    const Fixed width = box.right - box.left, height = box.top - box.bottom;
    // A fresh copy for each area, so that a size fitted to one does not carry over to the next.
    VerdTextAttributes used = attributes;
    if (fitted || used.fontSize.raw == 0) {
      // The host fits downwards from where it starts: from the area's height
      // (at most 144) for auto-sized text, at most 12 for text without a size.
      used.fontSize = Fixed{};
      used.fontSize = session.FitTextInBox(once.get(), &used, width, height, !fitted,
                                           kSmallestFittedSize, Fixed{});
    }
    CHostText shown(once);
    int rows = 1;
    Fixed rowHeight = height;
    if (repeat) {
      Fixed textWidth{}, textHeight{};
      session.MeasureText(once.get(), used, textWidth, textHeight);
      // An area of 100 by 50 with text of 30 by 12 gives 3 copies in a row and 4 rows.
      const OverlayRepeat fit = RepeatInArea(width.ToDouble(), height.ToDouble(),
                                             textWidth.ToDouble(), textHeight.ToDouble());
      CTextStringPtr copies(TextString::Clone(text.get()));
      // The clone already holds one copy, so the loop starts at 1: for 3 copies it appends two.
      for (int i = 1; i < fit.copies; ++i) TextString::Concat(copies.get(), {text.get()});
      shown = CHostText(copies.get());
      rows = fit.rows;
      if (textHeight.raw > 0) rowHeight = textHeight;
    }
    for (int row = 0; row < rows; ++row) {
      session.WriteTextInBox(preview, shown.get(), used, box, kNoWrap);
      if (overlay != nullptr) session.WriteTextInBox(*overlay, shown.get(), used, box, kNoWrap);
      // Only the top moves down, the bottom stays: with a top of 50 and rows of 12 the boxes start
      // at 50, 38, 26 and 14.
      box.top = box.top - rowHeight;
    }
    if (!repeat) break;
  }
  session.CollectTextFonts(preview);
  if (overlay != nullptr) session.CollectTextFonts(*overlay);
}

}  // namespace vidadi
