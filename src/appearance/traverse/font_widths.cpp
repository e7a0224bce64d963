#include "appearance/traverse/font_widths.h"

#include <algorithm>
#include <array>
#include <limits>
#include <sstream>
#include <string>

#include "appearance/traverse/encoding_tables.h"
#include "appearance/traverse/font_text_encoding.h"
#include "appearance/traverse/glyph_names.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

/// The em of standard fonts' glyphs the host cannot measure.
constexpr std::int32_t kUnknownGlyphWidth = 1000;

constexpr double kThousandths = 1000.0;
constexpr std::size_t kStreamBlock = 4096;
constexpr std::size_t kMaxCMapBytes = 4 << 20;  // a larger map is damage

const ZilTable& Zil() { return *gHost.zil.table; }

bool IsNumber(ZilObj object) {
  const std::int32_t type = Zil().ObjectType(object);
  return type == kZilInteger || type == kZilFixed;
}

// Widths beyond any glyph are cut to what an integer holds.
std::int32_t NumberOf(ZilObj object) {
  constexpr double kLimit = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(Zil().RealValue(object), -kLimit, kLimit));
}

struct StreamCloser {
  SXStream stream;
  ~StreamCloser() { gHost.support->CloseStream(stream); }
};

std::string StreamBytes(ZilObj stream) {
  const StreamCloser open{Zil().OpenStream(stream, kZilStreamDecoded)};
  std::string bytes;
  std::array<char, kStreamBlock> block{};
  std::size_t read = 0;
  while ((read = gHost.support->ReadFile(block.data(), 1, kStreamBlock, open.stream)) > 0) {
    bytes.append(block.data(), read);
    if (bytes.size() > kMaxCMapBytes) break;
  }
  return bytes;
}

std::uint32_t HexValue(const std::string& token) {
  std::uint32_t value = 0;
  for (const char c : token) {
    if (c >= '0' && c <= '9')
      value = value * 16 + static_cast<std::uint32_t>(c - '0');
    else if (c >= 'A' && c <= 'F')
      value = value * 16 + static_cast<std::uint32_t>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f')
      value = value * 16 + static_cast<std::uint32_t>(c - 'a' + 10);
  }
  return value;
}

/// A standard font's advance of a glyph, asked of the host once.
std::int32_t StandardGlyphWidth(SXAtom baseFont, SXAtom glyph) {
  static std::map<std::pair<SXAtom, SXAtom>, std::int32_t> known;
  const auto found = known.find({baseFont, glyph});
  if (found != known.end()) return found->second;
  const std::int32_t width = gHost.pdSysFont->StandardGlyphWidth(baseFont, glyph);
  known[{baseFont, glyph}] = width;
  return width;
}

/// The character of each code in the font's encoding.
UnicodeTable CodeCharacters(ZilObj font) {
  const FontTextEncoding encoding = FontTextEncoding::ForFont(font);
  if (encoding.codeTable) return *encoding.codeTable;
  if (encoding.byteTable == &PDFTextToMacRoman()) return MacRomanUnicodes();
  return WinAnsiUnicodes();
}

}  // namespace

bool FontWidths::ReadStandardWidths(ZilObj font) {
  const ZilObj baseFont = Zil().DictGet(font, pdf_names::gBaseFont.Get());
  if (Zil().ObjectType(baseFont) != kZilName || !gHost.pdSysFont ||
      !gHost.pdSysFont->StandardGlyphWidth)
    return false;
  const SXAtom base = Zil().NameValue(baseFont);
  const UnicodeTable characters = CodeCharacters(font);
  firstChar_ = 0;
  widths_.assign(characters.size(), kUnknownGlyphWidth);
  for (std::size_t code = 0; code < characters.size(); ++code) {
    const std::string name = GlyphNameOfUnicode(characters[code]);
    if (name.empty()) continue;
    const std::int32_t width = StandardGlyphWidth(base, gHost.core->InternAtom(name.c_str()));
    if (width >= 0) widths_[code] = width;
  }
  return true;
}

std::unique_ptr<FontWidths> FontWidths::ForFont(ZilObj font) {
  if (font.word0 == 0 && font.word1 == 0) return nullptr;
  auto widths = std::unique_ptr<FontWidths>(new FontWidths);
  // A font without readable widths gives none: the caller measures with defaults.
  const bool read = Guarded(false, WarnOnError("read the font's widths", ""), [&] {
    if (Zil().ObjectType(font) != kZilDict) return false;
    const ZilObj descendants = Zil().DictGet(font, pdf_names::gDescendantFonts.Get());
    if (Zil().ObjectType(descendants) == kZilArray) {
      widths->twoByte_ = true;
      const ZilObj cid = Zil().ArrayGet(descendants, 0);
      if (Zil().ObjectType(cid) != kZilDict) return false;
      const ZilObj dw = Zil().DictGet(cid, pdf_names::gDW.Get());
      if (IsNumber(dw)) widths->defaultWidth_ = NumberOf(dw);
      const ZilObj w = Zil().DictGet(cid, pdf_names::gW.Get());
      if (Zil().ObjectType(w) == kZilArray) {
        const std::int32_t count = Zil().ElementCount(w);
        for (std::int32_t i = 0; i + 1 < count;) {
          const auto first = static_cast<std::uint32_t>(NumberOf(Zil().ArrayGet(w, i)));
          const ZilObj next = Zil().ArrayGet(w, i + 1);
          if (Zil().ObjectType(next) == kZilArray) {
            const std::int32_t n = Zil().ElementCount(next);
            for (std::int32_t k = 0; k < n; ++k)
              widths->cidWidths_[first + static_cast<std::uint32_t>(k)] =
                  NumberOf(Zil().ArrayGet(next, k));
            i += 2;
          } else if (i + 2 < count) {
            const auto last = static_cast<std::uint32_t>(NumberOf(next));
            const std::int32_t width = NumberOf(Zil().ArrayGet(w, i + 2));
            for (std::uint32_t c = first; c <= last && c - first < 0x10000; ++c)
              widths->cidWidths_[c] = width;
            i += 3;
          } else {
            break;
          }
        }
      }
      const ZilObj encoding = Zil().DictGet(font, pdf_names::gEncoding.Get());
      const std::int32_t type = Zil().ObjectType(encoding);
      if (type == kZilStream) {
        widths->ReadCMap(StreamBytes(encoding));
      } else if (type == kZilName) {
        const SXAtom name = Zil().NameValue(encoding);
        widths->mapsByCMap_ =
            name != pdf_names::gIdentityH.Get() && name != pdf_names::gIdentityV.Get();
      }
      return true;
    }
    const ZilObj array = Zil().DictGet(font, pdf_names::gWidths.Get());
    // A standard font may come without widths: the host knows its metrics.
    if (Zil().ObjectType(array) != kZilArray) return widths->ReadStandardWidths(font);
    const ZilObj first = Zil().DictGet(font, pdf_names::gFirstChar.Get());
    widths->firstChar_ = IsNumber(first) ? NumberOf(first) : 0;
    const std::int32_t count = Zil().ElementCount(array);
    for (std::int32_t i = 0; i < count; ++i) {
      const ZilObj width = Zil().ArrayGet(array, i);
      widths->widths_.push_back(IsNumber(width) ? NumberOf(width) : 0);
    }
    const ZilObj descriptor = Zil().DictGet(font, pdf_names::gFontDescriptor.Get());
    if (Zil().ObjectType(descriptor) == kZilDict) {
      const ZilObj missing = Zil().DictGet(descriptor, pdf_names::gMissingWidth.Get());
      if (IsNumber(missing)) widths->missingWidth_ = NumberOf(missing);
    }
    return true;
  });
  return read ? std::move(widths) : nullptr;
}

void FontWidths::ReadCMap(const std::string& text) {
  // Tokens of the cidrange and cidchar sections: <lo> <hi> cid, <code> cid.
  std::istringstream in(text);
  std::string token;
  enum { kNone, kRange, kChar } section = kNone;
  std::vector<std::string> pending;
  while (in >> token) {
    if (token == "begincidrange")
      section = kRange;
    else if (token == "begincidchar")
      section = kChar;
    else if (token == "endcidrange" || token == "endcidchar")
      section = kNone;
    if (section == kNone || token.starts_with("begin")) {
      pending.clear();
      continue;
    }
    pending.push_back(token);
    const std::size_t needed = section == kRange ? 3 : 2;
    if (pending.size() < needed) continue;
    const std::uint32_t low = HexValue(pending[0]);
    const std::uint32_t high = section == kRange ? HexValue(pending[1]) : low;
    std::uint32_t cid = 0;
    for (const char c : pending.back())
      if (c >= '0' && c <= '9') cid = cid * 10 + static_cast<std::uint32_t>(c - '0');
    if (high >= low) cidRanges_[low] = {high, cid};
    pending.clear();
  }
}

std::uint32_t FontWidths::CidOfCode(std::uint32_t code) const {
  if (cidRanges_.empty()) return code;
  auto found = cidRanges_.upper_bound(code);
  if (found == cidRanges_.begin()) return 0;
  --found;
  return code <= found->second.first ? found->second.second + (code - found->first) : 0;
}

std::int32_t FontWidths::SimpleWidth(std::uint8_t code) const {
  const std::int32_t index = code - firstChar_;
  if (index < 0 || index >= static_cast<std::int32_t>(widths_.size())) return missingWidth_;
  return widths_[static_cast<std::size_t>(index)];
}

std::int32_t FontWidths::CidWidth(std::uint32_t cid) const {
  const auto found = cidWidths_.find(cid);
  return found == cidWidths_.end() ? defaultWidth_ : found->second;
}

Fixed FontWidths::Measure(std::string_view codes) const {
  std::int64_t total = 0;
  if (!twoByte_) {
    for (const char c : codes) total += SimpleWidth(static_cast<std::uint8_t>(c));
  } else {
    for (std::size_t i = 0; i + 1 < codes.size(); i += 2) {
      const std::uint32_t code =
          (static_cast<std::uint8_t>(codes[i]) << 8) | static_cast<std::uint8_t>(codes[i + 1]);
      total += mapsByCMap_ ? defaultWidth_ : CidWidth(CidOfCode(code));
    }
  }
  return Fixed::FromDouble(static_cast<double>(total) / kThousandths);
}

}  // namespace vidadi
