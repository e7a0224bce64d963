/*
 * Turns a font dictionary into a FontMetrics whose width function answers for one character code
 * at a time. MetricsOfFont chooses the source: the descendant font for /Type0, otherwise the
 * /Widths array, then the standard faces, then a flat 500. Width tables are filled once and owned
 * by the returned function through a shared pointer, so a lookup does not go back to the PDF
 * objects and later edits to the dictionary do not show.
 */
#include "host/text/fonts/font_metrics.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/text/fonts/code_page_unicodes.h"
#include "host/text/fonts/glyph_name_list.h"
#include "host/text/fonts/standard_font_metrics.h"

namespace verdant {

namespace {

constexpr double kUnknownWidth = 500;
constexpr std::int32_t kStandardCodePage = 1252;  // WinAnsiEncoding

double NumberOr(QPDFObjectHandle value, double otherwise) {
  return value.isNumber() ? value.getNumericValue() : otherwise;
}

std::string BaseName(QPDFObjectHandle font) {
  QPDFObjectHandle base = font.getKey("/BaseFont");
  // qpdf names include the slash, so "/Helvetica" becomes "Helvetica". Without a /BaseFont the
  // result is empty, which ReadStandardWidths refuses.
  return base.isName() ? base.getName().substr(1) : std::string();
}

void ReadExtent(QPDFObjectHandle descriptor, FontMetrics& metrics) {
  if (!descriptor.isDictionary()) return;
  const double ascent = NumberOr(descriptor.getKey("/Ascent"), 0);
  const double descent = NumberOr(descriptor.getKey("/Descent"), 0);
  // Only an ascent above zero and a descent below it are taken; otherwise the values already in
  // `metrics` stay.
  if (ascent > 0) metrics.ascent = ascent;
  if (descent < 0) metrics.descent = descent;
}

/// Composite font: the descendant's /W ranges over its /DW.
void ReadCompositeWidths(QPDFObjectHandle font, FontMetrics& metrics) {
  metrics.twoByteCodes = true;
  QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
  QPDFObjectHandle cid = descendants.isArray() && descendants.getArrayNItems() > 0
                             ? descendants.getArrayItem(0)
                             : QPDFObjectHandle::newNull();
  // The font still counts as two-byte here, but its width function is left as it was.
  if (!cid.isDictionary()) return;
  ReadExtent(cid.getKey("/FontDescriptor"), metrics);
  const double fallback = NumberOr(cid.getKey("/DW"), 1000);
  auto widths = std::make_shared<std::map<unsigned, double>>();
  QPDFObjectHandle w = cid.getKey("/W");
  const int count = w.isArray() ? w.getArrayNItems() : 0;
  // /W mixes two forms, told apart by the second element. `10 [500 600]` sizes codes 10 and 11 and
  // takes two elements; `20 22 700` sizes 20 to 22 and takes three. An incomplete last entry ends
  // the loop.
  for (int i = 0; i + 1 < count;) {
    const auto first = static_cast<unsigned>(NumberOr(w.getArrayItem(i), 0));
    QPDFObjectHandle next = w.getArrayItem(i + 1);
    if (next.isArray()) {
      for (int k = 0; k < next.getArrayNItems(); ++k)
        (*widths)[first + static_cast<unsigned>(k)] = NumberOr(next.getArrayItem(k), fallback);
      i += 2;
    } else if (i + 2 < count) {
      const auto last = static_cast<unsigned>(NumberOr(next, first));
      const double width = NumberOr(w.getArrayItem(i + 2), fallback);
      // The distance test limits a range to 65536 codes, so a huge `last` in a damaged file cannot
      // fill memory or let the counter wrap forever.
      for (unsigned code = first; code <= last && code - first < 0x10000; ++code)
        (*widths)[code] = width;
      i += 3;
    } else {
      break;
    }
  }
  metrics.width = [widths, fallback](unsigned code) {
    const auto found = widths->find(code);
    return found != widths->end() ? found->second : fallback;
  };
}

/// A standard font named without widths, measured by the face standing in.
bool ReadStandardWidths(const std::string& base, FontMetrics& metrics) {
  if (base.empty() || StandardFontFace(base) == nullptr) return false;
  const std::array<std::uint16_t, 256> unicodes = CodePageUnicodes(kStandardCodePage);
  auto widths = std::make_shared<std::array<double, 256>>();
  for (std::size_t code = 0; code < unicodes.size(); ++code) {
    const std::string glyph = GlyphNameOfUnicode(unicodes[code]);
    int width = -1;
    // One glyph that cannot be measured must not cost the whole table, so its code gets 500 and
    // the loop goes on.
    try {
      if (!glyph.empty()) width = StandardGlyphWidth(base, glyph);
    } catch (...) {
      width = -1;  // a face without the glyph
    }
    (*widths)[code] = width >= 0 ? width : kUnknownWidth;
  }
  metrics.width = [widths](unsigned code) { return code < 256 ? (*widths)[code] : kUnknownWidth; };
  return true;
}

}  // namespace

FontMetrics MetricsOfFont(QPDFObjectHandle font) {
  FontMetrics metrics;
  if (!font.isDictionary()) return metrics;
  QPDFObjectHandle subtype = font.getKey("/Subtype");
  if (subtype.isName() && subtype.getName() == "/Type0") {
    ReadCompositeWidths(font, metrics);
    return metrics;
  }
  QPDFObjectHandle descriptor = font.getKey("/FontDescriptor");
  ReadExtent(descriptor, metrics);
  QPDFObjectHandle list = font.getKey("/Widths");
  if (!list.isArray()) {
    if (!ReadStandardWidths(BaseName(font), metrics))
      metrics.width = [](unsigned) { return kUnknownWidth; };
    return metrics;
  }
  const auto first = static_cast<unsigned>(NumberOr(font.getKey("/FirstChar"), 0));
  const double missing = descriptor.isDictionary()
                             ? NumberOr(descriptor.getKey("/MissingWidth"), kUnknownWidth)
                             : kUnknownWidth;
  auto widths = std::make_shared<std::vector<double>>();
  for (QPDFObjectHandle item : list.getArrayAsVector()) widths->push_back(NumberOr(item, missing));
  // With /FirstChar 32 and three widths, code 33 reads index 1 and code 35 gets `missing`. Testing
  // `code >= first` before subtracting keeps the unsigned difference from wrapping.
  metrics.width = [widths, first, missing](unsigned code) {
    return code >= first && code - first < widths->size() ? (*widths)[code - first] : missing;
  };
  return metrics;
}

}  // namespace verdant
