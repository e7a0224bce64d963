/*
 * Reads a PDF font dictionary into glyph widths and a vertical extent, both per unit of font size,
 * and cuts shown strings into character codes with their widths. The constructor does all the
 * reading, by one path for composite fonts and one for the others. A font that cannot be used does
 * not throw there but leaves a reason in why_, which the caller has to check before it trusts the
 * result of Split. For composite fonts, Split finds the length of a code from the code space,
 * CidOf turns the code into a CID, and that selects the width.
 */
#include "host/redaction/font_metrics.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>
#include <array>
#include <sstream>

#include "host/runtime/core/host_errors.h"
#include "host/text/fonts/code_page_unicodes.h"
#include "host/text/fonts/glyph_name_ops.h"
#include "host/text/fonts/standard_font_metrics.h"

namespace verdant::redaction {

namespace {

constexpr double kThousandth = 0.001;
constexpr std::int32_t kWinAnsiCodePage = 1252;
constexpr unsigned kSpaceCode = 32;

double NumberOf(QPDFObjectHandle value, double otherwise) {
  return value.isNumber() ? value.getNumericValue() : otherwise;
}

std::string NameOf(QPDFObjectHandle value) { return value.isName() ? value.getName() : ""; }

/// The base font without a subset prefix ("ABCDEF+").
std::string PlainBaseFont(const std::string& name) {
  // Drops the slash first: "/ABCDEF+Helvetica" becomes "ABCDEF+Helvetica", whose sixth index is
  // the plus, and then "Helvetica". The length test keeps a name that ends at the plus from
  // becoming empty.
  std::string base = name.empty() ? name : name.substr(1);
  if (base.size() > 7 && base[6] == '+') base = base.substr(7);
  return base;
}

/// A glyph name of the base encodings the standard fonts are read with.
std::string EncodedGlyphName(const std::string& encoding, unsigned code) {
  // Built once, at the first call. code must be below 256, as it indexes the table. An empty
  // result means that the encoding gives no name here, and the caller then sets no width unless
  // /Differences names the code.
  static const std::array<std::uint16_t, 256> winAnsi = CodePageUnicodes(kWinAnsiCodePage);
  std::uint32_t unicode = 0;
  if (encoding == "/WinAnsiEncoding") {
    unicode = winAnsi[code];
  } else if (code >= 0x20 && code < 0x7F) {
    // Standard and Mac Roman encodings agree with ASCII here, but for quotes.
    if (encoding != "/MacRomanEncoding" && code == 0x27) return "quoteright";
    if (encoding != "/MacRomanEncoding" && code == 0x60) return "quoteleft";
    unicode = code;
  }
  if (unicode == 0) return "";
  char name[64] = {};
  fonts::GlyphNameOfUnicode(unicode, name, sizeof name);
  return name;
}

}  // namespace

FontMetrics::FontMetrics(QPDFObjectHandle font) {
  if (!font.isDictionary()) {
    why_ = "a font is missing from the resources";
    return;
  }
  const std::string subtype = NameOf(font.getKey("/Subtype"));
  if (subtype == "/Type0") {
    ReadComposite(font);
  } else {
    ReadSimple(font, subtype == "/Type3");
  }
}

void FontMetrics::ReadVerticalExtent(QPDFObjectHandle descriptor, double unit) {
  if (!descriptor.isDictionary()) return;
  const double ascent = NumberOf(descriptor.getKey("/Ascent"), 0);
  const double descent = NumberOf(descriptor.getKey("/Descent"), 0);
  // Descriptors often hold zeros or nonsense here, so the values already in place stay unless
  // these make sense. A descent above the baseline counts as 0: 700 and -200 give 0.7 and -0.2,
  // while 700 and 50 give 0.7 and 0.
  if (ascent > descent && ascent != 0) {
    ascent_ = ascent * unit;
    descent_ = std::min(descent, 0.0) * unit;
  }
}

void FontMetrics::ReadSimple(QPDFObjectHandle font, bool type3) {
  double unit = kThousandth;
  if (type3) {
    QPDFObjectHandle matrix = font.getKey("/FontMatrix");
    // Type 3 glyphs are drawn in a space of their own, so their widths scale by the matrix and not
    // by a thousandth. With a first entry of 0.01, a width of 50 is 0.5.
    unit =
        matrix.isArray() && matrix.getArrayNItems() == 6 ? NumberOf(matrix.getArrayItem(0), 0) : 0;
    if (unit == 0) why_ = "a Type 3 font has no usable font matrix";
    // The glyphs' height comes from the font box in glyph space.
    QPDFObjectHandle box = font.getKey("/FontBBox");
    const double yUnit =
        matrix.isArray() && matrix.getArrayNItems() == 6 ? NumberOf(matrix.getArrayItem(3), 0) : 0;
    if (box.isArray() && box.getArrayNItems() == 4 && yUnit != 0) {
      const double low = NumberOf(box.getArrayItem(1), 0) * yUnit;
      const double high = NumberOf(box.getArrayItem(3), 0) * yUnit;
      if (high != low) {
        // A negative y scale turns the box upside down, so low and high are sorted again after
        // scaling.
        ascent_ = std::max(low, high);
        descent_ = std::min(low, high);
      }
    }
  } else {
    ReadVerticalExtent(font.getKey("/FontDescriptor"), kThousandth);
  }
  QPDFObjectHandle widths = font.getKey("/Widths");
  const int first = static_cast<int>(NumberOf(font.getKey("/FirstChar"), 0));
  if (widths.isArray()) {
    const double missing = font.getKey("/FontDescriptor").isDictionary()
                               ? NumberOf(font.getKey("/FontDescriptor").getKey("/MissingWidth"), 0)
                               : 0;
    // Codes outside /Widths take the missing width, so with a /Widths array no code is left
    // without one. The loop below then overwrites those that are listed: with /FirstChar 32, entry
    // 0 is the width of code 32. Entries that fall outside 0 to 255 are ignored.
    for (unsigned code = 0; code < 256; ++code) widths_[code] = missing * unit;
    for (int i = 0; i < widths.getArrayNItems(); ++i) {
      const int code = first + i;
      if (code >= 0 && code < 256) widths_[code] = NumberOf(widths.getArrayItem(i), 0) * unit;
    }
    return;
  }
  if (type3) {
    why_ = "a Type 3 font has no widths";
    return;
  }
  // Only the fourteen standard fonts may leave their widths out.
  const std::string base = PlainBaseFont(NameOf(font.getKey("/BaseFont")));
  if (StandardFontFace(base) == nullptr) {
    why_ = "the font " + base + " has no widths";
    return;
  }
  std::array<std::string, 256> names;
  QPDFObjectHandle encoding = font.getKey("/Encoding");
  const std::string baseEncoding =
      encoding.isDictionary() ? NameOf(encoding.getKey("/BaseEncoding")) : NameOf(encoding);
  // These two fonts have encodings of their own, so the Latin names would be wrong for them; only
  // /Differences names their codes.
  const bool symbolic = base == "Symbol" || base == "ZapfDingbats";
  for (unsigned code = 0; code < 256 && !symbolic; ++code) {
    names[code] = EncodedGlyphName(baseEncoding, code);
  }
  if (encoding.isDictionary() && encoding.getKey("/Differences").isArray()) {
    QPDFObjectHandle differences = encoding.getKey("/Differences");
    // A number sets the code and each name after it takes the next one: [65 /B /C] names code 65
    // "B" and code 66 "C".
    int code = 0;
    for (int i = 0; i < differences.getArrayNItems(); ++i) {
      QPDFObjectHandle item = differences.getArrayItem(i);
      if (item.isNumber()) {
        code = static_cast<int>(item.getNumericValue());
      } else if (item.isName() && code >= 0 && code < 256) {
        names[code++] = item.getName().substr(1);
      }
    }
  }
  for (unsigned code = 0; code < 256; ++code) {
    if (names[code].empty()) continue;
    const int width = StandardGlyphWidth(base, names[code]);
    // A negative result means the glyph is not known. Its code gets no width, and Show refuses a
    // string that uses it.
    if (width >= 0) widths_[code] = width * kThousandth;
  }
}

void FontMetrics::ReadComposite(QPDFObjectHandle font) {
  composite_ = true;
  QPDFObjectHandle encoding = font.getKey("/Encoding");
  if (encoding.isName()) {
    if (encoding.getName() == "/Identity-H") {
      identity_ = true;
    } else if (encoding.getName() == "/Identity-V") {
      why_ = "vertical text (Identity-V) cannot be redacted";
    } else {
      why_ = "the character map " + encoding.getName() + " is not known";
    }
  } else if (encoding.isStream()) {
    if (NumberOf(encoding.getDict().getKey("/WMode"), 0) != 0) {
      why_ = "vertical text cannot be redacted";
    }
    // A map may build on Identity-H and add ranges of its own. CidOf tries those ranges first and
    // falls back on the identity.
    QPDFObjectHandle uses = encoding.getDict().getKey("/UseCMap");
    if (uses.isName() && uses.getName() == "/Identity-H") {
      identity_ = true;
    } else if (!uses.isNull()) {
      why_ = "a character map builds on one that is not known";
    }
    const std::shared_ptr<Buffer> map = encoding.getStreamData(qpdf_dl_generalized);
    ReadCMap(std::string(reinterpret_cast<const char*>(map->getBuffer()), map->getSize()));
  } else {
    why_ = "a composite font has no character map";
  }
  QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
  QPDFObjectHandle cidFont = descendants.isArray() && descendants.getArrayNItems() > 0
                                 ? descendants.getArrayItem(0)
                                 : QPDFObjectHandle::newNull();
  if (!cidFont.isDictionary()) {
    why_ = "a composite font has no descendant font";
    return;
  }
  ReadVerticalExtent(cidFont.getKey("/FontDescriptor"), kThousandth);
  // /DW is 1000 when absent, one full unit of the size.
  defaultWidth_ = NumberOf(cidFont.getKey("/DW"), 1000) * kThousandth;
  QPDFObjectHandle w = cidFont.getKey("/W");
  if (!w.isArray()) return;
  // /W mixes two forms, a first CID with a list of widths, and a first and last CID with one
  // width. [10 [500 600] 20 22 700] gives CID 10 a width of 0.5, CID 11 0.6, and CIDs 20 to 22
  // 0.7. An incomplete entry at the end is ignored.
  for (int i = 0; i + 1 < w.getArrayNItems();) {
    const auto first = static_cast<std::uint32_t>(NumberOf(w.getArrayItem(i), 0));
    QPDFObjectHandle next = w.getArrayItem(i + 1);
    if (next.isArray()) {
      for (int k = 0; k < next.getArrayNItems(); ++k) {
        cidWidths_[first + k] = NumberOf(next.getArrayItem(k), 0) * kThousandth;
      }
      i += 2;
    } else if (i + 2 < w.getArrayNItems()) {
      const auto last = static_cast<std::uint32_t>(NumberOf(next, first));
      const double width = NumberOf(w.getArrayItem(i + 2), 0) * kThousandth;
      // The second condition limits a range to 65536 CIDs. It also ends the loop when last is the
      // greatest 32-bit value, which cid could never exceed.
      for (std::uint32_t cid = first; cid <= last && cid - first < 0x10000; ++cid) {
        cidWidths_[cid] = width;
      }
      i += 3;
    } else {
      break;
    }
  }
}

void FontMetrics::ReadCMap(const std::string& data) {
  // Tokens of the CMap program: hex strings, numbers and keywords.
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < data.size();) {
    const char c = data[i];
    if (c == '<' && i + 1 < data.size() && data[i + 1] != '<') {
      const std::size_t end = data.find('>', i);
      if (end == std::string::npos) break;
      std::string hex;
      for (std::size_t k = i + 1; k < end; ++k) {
        if (std::isxdigit(static_cast<unsigned char>(data[k]))) hex += data[k];
      }
      // A missing last digit counts as 0, as in PDF hex strings.
      if (hex.size() % 2) hex += '0';
      // The "<" in front marks a token as a string of bytes, so that decoded bytes are not taken
      // for a number or a keyword.
      tokens.push_back("<" + QUtil::hex_decode(hex));
      i = end + 1;
    } else if (c == '%') {
      while (i < data.size() && data[i] != '\n' && data[i] != '\r') ++i;
    } else if (std::isspace(static_cast<unsigned char>(c)) || c == '[' || c == ']') {
      ++i;
    } else {
      std::size_t end = i;
      while (end < data.size() && !std::isspace(static_cast<unsigned char>(data[end])) &&
             data[end] != '<' && data[end] != '[' && data[end] != ']' && data[end] != '%') {
        ++end;
      }
      // Takes at least one character even when the first one is a delimiter; otherwise the loop
      // would not advance.
      tokens.push_back(data.substr(i, std::max<std::size_t>(end, i + 1) - i));
      i = std::max(end, i + 1);
    }
  }
  const auto value = [](const std::string& code) {
    std::uint32_t v = 0;
    for (std::size_t k = 1; k < code.size(); ++k) v = v << 8 | static_cast<unsigned char>(code[k]);
    return v;
  };
  std::string section;
  std::vector<std::string> pending;
  for (const std::string& token : tokens) {
    if (token == "begincodespacerange" || token == "begincidrange" || token == "begincidchar") {
      section = token;
      pending.clear();
    } else if (token.rfind("end", 0) == 0) {
      section.clear();
    } else if (!section.empty()) {
      // Tokens are gathered until an entry is complete, two for a code space range or a single
      // character and three for a CID range. The count in front of a begin keyword comes before
      // the section opens and is skipped.
      pending.push_back(token);
      const bool ranges = section != "begincidchar";
      const std::size_t need = section == "begincodespacerange" ? 2 : ranges ? 3 : 2;
      if (pending.size() < need) continue;
      if (section == "begincodespacerange") {
        codeRanges_.push_back({pending[0].substr(1), pending[1].substr(1)});
      } else if (pending[0][0] == '<') {
        const std::uint32_t low = value(pending[0]);
        const std::uint32_t high = ranges ? value(pending[1]) : low;
        const auto cid = static_cast<std::uint32_t>(std::atol(pending[need - 1].c_str()));
        // The length in bytes is kept, less the marker. <0003> <0005> 10 gives low 3, high 5, CID
        // 10 and length 2, so CidOf maps <0004> to 10 + (4 - 3) = 11.
        cidRanges_.push_back({low, high, cid, pending[0].size() - 1});
      }
      pending.clear();
    }
  }
  if (codeRanges_.empty() && !identity_) why_ = "a character map has no code space";
}

std::optional<std::uint32_t> FontMetrics::CidOf(const std::string& code) const {
  std::uint32_t v = 0;
  for (const char c : code) v = v << 8 | static_cast<unsigned char>(c);
  for (const CidRange& range : cidRanges_) {
    // The length must match as well, since <20> and <0020> have the same value but are different
    // codes. Where ranges overlap, the first one read wins.
    if (range.length == code.size() && v >= range.low && v <= range.high) {
      return range.cid + (v - range.low);
    }
  }
  if (identity_ && code.size() == 2) return v;
  return 0;  // characters a map leaves out show glyph 0
}

std::optional<double> FontMetrics::SimpleWidth(unsigned code) const { return widths_[code]; }

std::vector<GlyphCode> FontMetrics::Split(const std::string& text) const {
  std::vector<GlyphCode> glyphs;
  if (!composite_) {
    for (const char c : text) {
      // Goes through unsigned char because a plain char may be negative from 0x80 on and would
      // then index outside the widths.
      const auto code = static_cast<unsigned char>(c);
      glyphs.push_back({std::string(1, c), SimpleWidth(code), code == kSpaceCode});
    }
    return glyphs;
  }
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 0;
    if (codeRanges_.empty()) {
      // Without a code space only the identity map is left, and its codes have two bytes.
      length = 2;
    } else {
      // The shortest code whose bytes fall inside one range of the code space.
      for (std::size_t n = 1; n <= 4 && length == 0 && i + n <= text.size(); ++n) {
        for (const CodeRange& range : codeRanges_) {
          if (range.low.size() != n) continue;
          bool inside = true;
          for (std::size_t k = 0; k < n; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            // Each byte is compared on its own, not the code as one number. In a range from <8140>
            // to <9FFC>, <8200> is outside, because its second byte lies below 40.
            inside = inside && b >= static_cast<unsigned char>(range.low[k]) &&
                     b <= static_cast<unsigned char>(range.high[k]);
          }
          if (inside) {
            length = n;
            break;
          }
        }
      }
      // Bytes that fit no range are still consumed, as many as a code of the first range has, so
      // that the codes after them keep their places.
      if (length == 0) length = codeRanges_.front().low.size();
    }
    // The end of the string may cut a code short, and the lower bound of 1 guarantees that the
    // loop advances.
    length = std::max<std::size_t>(1, std::min(length, text.size() - i));
    const std::string code = text.substr(i, length);
    const std::optional<std::uint32_t> cid = CidOf(code);
    double width = defaultWidth_;
    if (cid) {
      const auto found = cidWidths_.find(*cid);
      if (found != cidWidths_.end()) width = found->second;
    }
    // Word spacing applies to the single-byte code 32 only; a two-byte <0020> does not count as a
    // space, even if it shows one.
    glyphs.push_back({code, width, length == 1 && code[0] == ' '});
    i += length;
  }
  return glyphs;
}

}  // namespace verdant::redaction
