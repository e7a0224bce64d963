// Forms: the appearance of a text field's widget, drawn from its value in
// the field's default appearance (font, size, colour) and alignment.
#include "host/forms/field_appearances.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "host/text/fonts/glyph_name_list.h"
#include "host/text/fonts/standard_font_metrics.h"

namespace verdant::forms {

namespace {

// Left free at the left or right edge, whichever the text is aligned to.
constexpr double kPadding = 2;
constexpr double kAutoSizeShare = 0.7;  // of the box's height, for size 0
constexpr double kFallbackSize = 12;
constexpr double kAverageAdvance = 500;  // 1/1000 em, when no metrics are known

// The initial values hold for whatever the default appearance leaves out; size 0 asks for a size
// that fits the box.
struct Appearance {
  std::string fontName = "Helv";
  double size = 0;
  std::string colour = "0 g";
};

/// Reads "/Helv 12 Tf 0 0 1 rg" into its font, size and colour operators.
Appearance ParseDefaultAppearance(const std::string& da) {
  // Operands are collected until their operator arrives. In "/Helv 12 Tf 0 0 1 rg", Tf takes
  // "/Helv" and "12" and clears the list, then rg takes the three numbers and the colour becomes
  // "0 0 1 rg".
  Appearance out;
  std::istringstream in(da);
  std::vector<std::string> operands;
  for (std::string token; in >> token;) {
    // Only the last two operands are used, so leftovers of operators not handled here do no harm:
    // in "0 Tc /Helv 12 Tf" the list still ends in the name and the size.
    if (token == "Tf" && operands.size() >= 2) {
      const std::string& name = operands[operands.size() - 2];
      if (!name.empty() && name[0] == '/') out.fontName = name.substr(1);
      out.size = std::atof(operands.back().c_str());
    } else if (token == "g" || token == "rg" || token == "k") {
      std::string colour;
      const std::size_t count = token == "g" ? 1 : token == "rg" ? 3 : 4;
      // Starts at the last `count` operands; with fewer present it takes all of them instead of
      // running below index 0.
      for (std::size_t i = operands.size() - std::min(count, operands.size()); i < operands.size();
           ++i)
        colour += operands[i] + " ";
      out.colour = colour + token;
    }
    if (token == "Tf" || token == "g" || token == "rg" || token == "k")
      operands.clear();
    else
      operands.push_back(token);
  }
  return out;
}

std::string BaseFontOf(QPDFObjectHandle resources, const std::string& name) {
  QPDFObjectHandle font = resources.isDictionary() ? resources.getKey("/Font").getKey("/" + name)
                                                   : QPDFObjectHandle::newNull();
  // The leading slash is cut off. The Helvetica fallback serves only to measure the text; the
  // content stream still names the font from the default appearance.
  if (font.isDictionary() && font.getKey("/BaseFont").isName())
    return font.getKey("/BaseFont").getName().substr(1);
  return "Helvetica";
}

/// The width of Latin-1 text in 1/1000 em.
double TextAdvance(const std::string& baseFont, const std::string& latin1) {
  double advance = 0;
  for (const unsigned char c : latin1) {
    int width = -1;
    // A font or glyph without metrics may show as a negative width or as an exception. Both fall
    // back to the average advance, so the text is still placed, if only roughly.
    try {
      width = StandardGlyphWidth(baseFont, GlyphNameOfUnicode(c));
    } catch (...) {
      width = -1;
    }
    advance += width >= 0 ? width : kAverageAdvance;
  }
  return advance;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // Parentheses and backslashes have a meaning inside a PDF string literal, so "a(b" is written
    // as "a\(b".
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string Number(double value) {
  char buffer[32];
  // Fixed notation is needed because PDF numbers have no exponent form; 12 becomes "12.000".
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

}  // namespace

// Characters outside Latin-1 turn into one "?" each, not one per byte: the three bytes of the euro
// sign give a single "?".
std::string Latin1FromUtf8(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    std::uint32_t code = c;
    std::size_t length = 1;
    if (c >= 0xF0) {
      length = 4;
    } else if (c >= 0xE0) {
      length = 3;
    } else if (c >= 0xC0) {
      length = 2;
      // The bytes C3 A9 give 3 << 6 | 0x29 = 0xE9, which is "é" in Latin-1. A sequence cut off at
      // the end of the text gives "?".
      code = i + 1 < utf8.size() ? ((c & 0x1Fu) << 6) | (utf8[i + 1] & 0x3F) : '?';
    }
    out += code < 0x100 && length <= 2 ? static_cast<char>(code) : '?';
    i += length;
  }
  return out;
}

void DrawTextWidget(QPDF& pdf, QPDFObjectHandle field, QPDFObjectHandle widget,
                    QPDFObjectHandle acroForm, const std::string& utf8) {
  QPDFObjectHandle rect = widget.getKey("/Rect");
  // Without a usable rectangle there is nothing to draw in, and the widget keeps the appearance it
  // has.
  if (!rect.isRectangle()) return;
  const QPDFObjectHandle::Rectangle box = rect.getArrayAsRectangle();
  const double width = std::abs(box.urx - box.llx);
  const double height = std::abs(box.ury - box.lly);

  // The nearest entry wins: the widget, then its chain of parents, then the field passed in, and
  // last the form-wide default in the AcroForm dictionary.
  const auto inherited = [&](const char* key) {
    for (QPDFObjectHandle node = widget; node.isDictionary(); node = node.getKey("/Parent"))
      if (node.hasKey(key)) return node.getKey(key);
    if (field.hasKey(key)) return field.getKey(key);
    return acroForm.getKey(key);
  };
  QPDFObjectHandle da = inherited("/DA");
  const Appearance look = ParseDefaultAppearance(da.isString() ? da.getUTF8Value() : "");
  QPDFObjectHandle q = inherited("/Q");
  const int alignment = q.isInteger() ? q.getIntValueAsInt() : 0;
  QPDFObjectHandle resources = acroForm.getKey("/DR");
  const std::string baseFont = BaseFontOf(resources, look.fontName);

  const std::string text = Latin1FromUtf8(utf8);
  // A size of 0 in the default appearance means automatic: a box 20 high gets size 14. The
  // fallback covers a box without height.
  double size = look.size > 0 ? look.size : height * kAutoSizeShare;
  if (size <= 0) size = kFallbackSize;
  // Widths are in 1/1000 em. In a box 200 wide, text with an advance of 60 starts at 2 when left
  // aligned, at 70 when centred and at 138 when right aligned.
  const double advance = TextAdvance(baseFont, text) * size / 1000;
  double x = kPadding;
  if (alignment == 1) x = (width - advance) / 2;
  if (alignment == 2) x = width - kPadding - advance;
  // Centres the text by taking 0.7 of the size as its height: at size 12 in a box 20 high the
  // baseline lies at (20 - 8.4) / 2 = 5.8.
  const double y = (height - size * kAutoSizeShare) / 2;

  // The /Tx marks enclose the variable text of a field, and q and Q keep colour and font from
  // leaking out of it.
  std::string content = "/Tx BMC q " + look.colour + " BT /" + look.fontName + " " + Number(size) +
                        " Tf " + Number(x) + " " + Number(y) + " Td (" + Escaped(text) +
                        ") Tj ET Q EMC\n";
  QPDFObjectHandle form = pdf.newStream(content);
  QPDFObjectHandle dict = form.getDict();
  dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
  dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
  // The box starts at 0, 0 because the text position was worked out relative to the widget's
  // corner, not to the page.
  dict.replaceKey("/BBox", QPDFObjectHandle::newFromRectangle(
                               QPDFObjectHandle::Rectangle(0, 0, width, height)));
  // The copy is shallow: replacing a whole category in the form's resources leaves /DR alone, but
  // the dictionaries below may be shared with it.
  if (resources.isDictionary()) dict.replaceKey("/Resources", resources.shallowCopy());
  QPDFObjectHandle ap = QPDFObjectHandle::newDictionary();
  ap.replaceKey("/N", form);
  // The whole /AP is replaced, so earlier rollover or down appearances go too and cannot show an
  // old value.
  widget.replaceKey("/AP", ap);
}

}  // namespace verdant::forms
