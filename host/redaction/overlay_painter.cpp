/*
 * Writes PDF drawing operators into one string, area by area in the order given, and wraps the
 * string in a form stream. An area with an overlay stream is drawn by placing that stream through
 * the area's matrix; other areas get their fill and then their text on top. The fonts and forms
 * used on the way are gathered in two dictionaries that become the form's resources, so a name
 * written into the content must also be entered there. Each piece sits between its own q and Q,
 * which keeps its colour, clip and matrix from reaching the next area.
 */
#include "host/redaction/overlay_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "host/document/objects/object_refs.h"
#include "host/runtime/text/host_text_ops.h"
#include "host/text/layout/layout/content_writer.h"
#include "host/text/layout/layout/laid_text.h"
#include "host/text/layout/shaping/styled_text.h"
#include "host/text/layout/subsetting/document_fonts.h"

namespace verdant::redaction {

namespace {

constexpr double kLargestText = 12;
constexpr double kSmallestText = 4;
constexpr double kTextShare = 0.8;  // of the area's height
constexpr double kShrink = 0.9;
constexpr double kDarkFill = 0.5;
constexpr std::int32_t kGraySpace = 0, kRgbSpace = 1, kCmykSpace = 2;

// Fixed notation, because PDF numbers have no exponent form. Trailing zeros go first and then a
// bare point: 12.5 becomes "12.5000" and then "12.5", and 10 ends as "10" because the trimming
// stops at the point. A tiny negative such as -0.00001 would end as "-0" and is written as "0".
std::string Num(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  std::string text = buffer;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

double Component(const RedactionColor& color, int i) {
  return std::clamp(color.components[i].ToDouble(), 0.0, 1.0);
}

/// The fill operator and how light the colour is (0 black to 1 white).
std::pair<std::string, double> FillColour(const RedactionColor& color) {
  // All four components are read whatever the space is, so the colour must hold four even for
  // gray.
  const double c0 = Component(color, 0), c1 = Component(color, 1), c2 = Component(color, 2),
               c3 = Component(color, 3);
  switch (color.space) {
    case kRgbSpace:
      // Weighted by how bright each primary looks: pure red gives 0.3 and counts as dark, yellow
      // gives 0.3 + 0.59 = 0.89 and counts as light.
      return {Num(c0) + " " + Num(c1) + " " + Num(c2) + " rg\n", 0.3 * c0 + 0.59 * c1 + 0.11 * c2};
    case kCmykSpace:
      // Inks darken, so their weighted sum is taken from 1: black ink of 0.6 alone leaves 0.4. The
      // sum can pass 1 when inks are laid over each other, hence the cap.
      return {Num(c0) + " " + Num(c1) + " " + Num(c2) + " " + Num(c3) + " k\n",
              (1 - std::min(1.0, 0.3 * c0 + 0.59 * c1 + 0.11 * c2 + c3))};
    case kGraySpace:
    // A space that is none of the three is painted as gray from its first component.
    default:
      return {Num(c0) + " g\n", c0};
  }
}

// Ends without a painting operator: the caller adds "f" to fill the path or "W n" to clip to it.
std::string PolygonPath(const Polygon& polygon) {
  std::string text;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    text += Num(polygon[i].x) + " " + Num(polygon[i].y) + (i == 0 ? " m\n" : " l\n");
  }
  return text + "h\n";
}

bool HasText(SXText text) { return text != nullptr && !host_texts::TextIsEmpty(text); }

/// The overlay text centred in the area's bounds, at the largest size up to
/// twelve points at which it fits on one line.
std::string OverlayText(LowLevelDocument& doc, const CoveredArea& covered, bool darkFill,
                        QPDFObjectHandle fonts) {
  const Box box = BoundsOf(covered.polygon);
  const char16_t* units = host_texts::TextUnicode(covered.area->overlayText);
  text_layout::TextStyle style;
  style.alignment = 1;
  style.color = darkFill ? std::array<double, 3>{1, 1, 1} : std::array<double, 3>{0, 0, 0};
  // An area 10 high starts at 8, one 40 high is held to 12, and one 3 high is raised to 4 although
  // that is taller than the area.
  style.size = std::max(kSmallestText, std::min(kLargestText, (box.top - box.bottom) * kTextShare));
  // The laid text points into the styled text's styles: both live to the end.
  text_layout::StyledText styled;
  text_layout::LaidText laid;
  // Each round lays the text out without a width limit and shrinks it by a tenth until it fits.
  // The size never goes below the smallest: from 12 the last step is about 4.18, since the next
  // would be 3.77. Text still too wide then is written anyway and cut by the clip.
  for (;;) {
    // Started afresh each round, as Append would otherwise add the text to that of the round
    // before.
    styled = text_layout::StyledText{};
    styled.Append(units, style);
    laid = text_layout::LayOut(styled, std::nullopt);
    if (laid.Width() <= box.right - box.left || style.size * kShrink < kSmallestText) break;
    style.size *= kShrink;
  }
  if (laid.lines.empty()) return "";
  const text_layout::LaidLine& line = laid.lines.front();
  // Centres the band between ascent and descent, not the baseline. With bounds from 100 to 120,
  // ascent 9 and descent 3, the baseline is 110 - 3 = 107 and the band runs from 104 to 116.
  const double baseline = (box.bottom + box.top) / 2 - (line.ascent - line.descent) / 2;
  text_layout::WrittenContent written = text_layout::WriteContent(
      laid, text_layout::Placement{box.left, box.right, baseline, std::nullopt, 0},
      text_layout::FontsOfDocument(doc));
  for (text_layout::EmbeddedFont* font : written.fonts) {
    font->Update();  // the subset takes the glyphs just shown
    // The handle shares its dictionary with the caller's, so fonts entered here reach the form's
    // resources.
    fonts.replaceKey("/" + font->key(), font->font());
  }
  return "q\n" + PolygonPath(covered.polygon) + "W n\n" + written.content + "Q\n";
}

}  // namespace

std::optional<QPDFObjectHandle> OverlayForm(LowLevelDocument& doc,
                                            const std::vector<CoveredArea>& areas,
                                            const Box& pageBox) {
  QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
  QPDFObjectHandle forms = QPDFObjectHandle::newDictionary();
  std::string content;
  int formCount = 0;
  for (const CoveredArea& covered : areas) {
    const RedactionArea& area = *covered.area;
    std::optional<ObjectRef> overlay =
        IsNullHandle(area.overlayStream) ? std::nullopt : FindObject(area.overlayStream);
    // An overlay that is absent or is not a stream falls through to the fill and text below.
    if (overlay && overlay->object.isStream()) {
      const std::string name = "/RdO" + std::to_string(++formCount);
      forms.replaceKey(name, overlay->object);
      const FixedMatrix& m = area.placement;
      content += "q\n" + Num(m.a.ToDouble()) + " " + Num(m.b.ToDouble()) + " " +
                 Num(m.c.ToDouble()) + " " + Num(m.d.ToDouble()) + " " + Num(m.h.ToDouble()) + " " +
                 Num(m.v.ToDouble()) + " cm\n" + name + " Do\nQ\n";
      continue;
    }
    const auto [fill, lightness] = FillColour(area.fillColor);
    // Opacity only decides whether there is a fill; the fill itself is written without
    // transparency.
    const bool filled = area.opacity > 0;
    if (filled) content += "q\n" + fill + PolygonPath(covered.polygon) + "f\nQ\n";
    if (HasText(area.overlayText)) {
      // Without a fill the colour says nothing about what lies behind the text, so the text is
      // then black.
      content += OverlayText(doc, covered, filled && lightness < kDarkFill, fonts);
    }
  }
  if (content.empty()) return std::nullopt;
  QPDFObjectHandle form = QPDFObjectHandle::newStream(&doc.pdf(), content);
  QPDFObjectHandle dict = form.getDict();
  dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
  dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
  // A form is clipped to its /BBox, so the box passed in has to enclose the areas or their covers
  // are cut off.
  dict.replaceKey(
      "/BBox",
      QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
          QPDFObjectHandle::newReal(pageBox.left, 3), QPDFObjectHandle::newReal(pageBox.bottom, 3),
          QPDFObjectHandle::newReal(pageBox.right, 3), QPDFObjectHandle::newReal(pageBox.top, 3)}));
  QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
  if (!fonts.getKeys().empty()) resources.replaceKey("/Font", fonts);
  if (!forms.getKeys().empty()) resources.replaceKey("/XObject", forms);
  dict.replaceKey("/Resources", resources);
  return form;
}

}  // namespace verdant::redaction
