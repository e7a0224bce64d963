#include "appearance/traverse/font_text_encoding.h"

#include <algorithm>

#include "appearance/traverse/glyph_names.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/text_string.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

constexpr std::string_view kWinAnsi = "WinAnsiEncoding";
constexpr std::string_view kMacRoman = "MacRomanEncoding";
constexpr std::uint8_t kCodeBullet = 0x95;  // the bullet of the single-byte tables
constexpr int kCodeCount = 256;

const ZilTable& Zil() { return *gHost.zil.table; }

bool IsUnicodeCMapName(std::string_view name) {
  return name.find("UCS2") != std::string_view::npos ||
         name.find("UTF16") != std::string_view::npos;
}

std::string NameText(ZilObj name) {
  const char* text = gHost.core->AtomText(Zil().NameValue(name));
  return text ? text : "";
}

/// The ordering of a CID font's collection ("Japan1"); empty for others.
std::string CollectionOrdering(ZilObj font) {
  const ZilObj descendants = Zil().DictGet(font, pdf_names::gDescendantFonts.Get());
  if (Zil().ObjectType(descendants) != kZilArray) return {};
  const ZilObj descendant = Zil().ArrayGet(descendants, 0);
  if (Zil().ObjectType(descendant) != kZilDict) return {};
  const ZilObj info = Zil().DictGet(descendant, pdf_names::gCIDSystemInfo.Get());
  if (Zil().ObjectType(info) != kZilDict) return {};
  const ZilObj ordering = Zil().DictGet(info, pdf_names::gOrdering.Get());
  if (Zil().ObjectType(ordering) != kZilString) return {};
  std::string text(Zil().StringValue(ordering, nullptr, 0), '\0');
  Zil().StringValue(ordering, text.data(), text.size());
  return text;
}

struct CollectionRow {
  std::string_view ordering;
  FontCollection collection;
  std::int32_t script;
};

constexpr CollectionRow kCollections[] = {
    {"Japan1", FontCollection::kJapanese, kFontScriptJapanese},
    {"Korea1", FontCollection::kKorean, kFontScriptKorean},
    {"GB1", FontCollection::kSimplifiedChinese, kFontScriptSimplifiedChinese},
    {"CNS1", FontCollection::kOther, kFontScriptTraditionalChinese},
};

/// The font's own code table: a base encoding changed by its differences.
std::shared_ptr<const UnicodeTable> DifferencesTable(ZilObj differences, const UnicodeTable& base) {
  auto table = std::make_shared<UnicodeTable>(base);
  std::int64_t code = 0;
  const std::int32_t count = Zil().ElementCount(differences);
  for (std::int32_t i = 0; i < count; ++i) {
    const ZilObj element = Zil().ArrayGet(differences, i);
    switch (Zil().ObjectType(element)) {
      case kZilInteger:
        code = Zil().IntegerValue(element);
        break;
      case kZilFixed:
        // Codes beyond the table are skipped below; the cut keeps the cast defined.
        code = static_cast<std::int64_t>(std::clamp(Zil().RealValue(element), -1.0, 1e9));
        break;
      case kZilName: {
        if (code >= 0 && code < kCodeCount) {
          // The table holds 16-bit characters; names beyond them read as unknown.
          const char32_t value = UnicodeOfGlyphName(NameText(element));
          (*table)[static_cast<std::size_t>(code)] =
              value != 0 && value <= 0xFFFF ? static_cast<char16_t>(value) : kNoCharacter;
        }
        ++code;
        break;
      }
      default:
        break;
    }
  }
  return table;
}

/// The encoding named in the font dictionary, or read from its dictionary.
void ClassifyByDictionary(ZilObj font, FontTextEncoding& record) {
  const ZilObj encoding = Zil().DictGet(font, pdf_names::gEncoding.Get());
  if (Zil().ObjectType(encoding) != kZilDict) return;
  const ZilObj base = Zil().DictGet(encoding, pdf_names::gBaseEncoding.Get());
  const std::string baseName = Zil().ObjectType(base) == kZilName ? NameText(base) : "";
  const bool macRoman = baseName == kMacRoman;
  const ZilObj differences = Zil().DictGet(encoding, pdf_names::gDifferences.Get());
  if (Zil().ObjectType(differences) == kZilArray) {
    record.codeTable =
        DifferencesTable(differences, macRoman ? MacRomanUnicodes() : WinAnsiUnicodes());
    record.kind = FontEncodingKind::kCodes;
  } else if (baseName == kWinAnsi || macRoman) {
    record.byteTable = macRoman ? &PDFTextToMacRoman() : &PDFTextToWinAnsi();
    record.kind = FontEncodingKind::kCodes;
  }
}

void ClassifyByScript(FontTextEncoding& record) {
  switch (record.script) {
    case kFontScriptUnicode:
      record.kind = FontEncodingKind::kUnicode;
      break;
    case kFontScriptJapanese:
    case kFontScriptTraditionalChinese:
    case kFontScriptKorean:
    case kFontScriptSimplifiedChinese:
      // A CID font with a legacy CMap: its codes are those of the script.
      record.kind = FontEncodingKind::kCodes;
      record.hasHostScript = true;
      record.hostScript = record.script;
      break;
    default:
      record.kind = FontEncodingKind::kPDFText;
      break;
  }
}

void Classify(ZilObj font, FontTextEncoding& record) {
  if (Zil().ObjectType(font) != kZilDict) return;
  const std::string ordering = CollectionOrdering(font);
  record.script = kFontScriptRoman;
  if (!ordering.empty()) {
    record.script = kFontScriptUnicode;
    for (const CollectionRow& row : kCollections) {
      if (ordering != row.ordering) continue;
      record.collection = row.collection;
      record.script = row.script;
    }
  }
  const std::string name = GetFontEncodingName(font);
  if (record.collection == FontCollection::kKorean ||
      record.collection == FontCollection::kSimplifiedChinese)
    record.unicodeCMap = IsUnicodeCMapName(name);
  if (record.collection == FontCollection::kKorean && !record.unicodeCMap)
    record.kscCMap = name == "KSCms-UHC-H" || name == "KSCpc-EUC-H";

  if (name == kWinAnsi) {
    record.kind = FontEncodingKind::kCodes;
    record.byteTable = &PDFTextToWinAnsi();
    return;
  }
  if (name == kMacRoman) {
    record.kind = FontEncodingKind::kCodes;
    record.byteTable = &PDFTextToMacRoman();
    return;
  }
  if (IsUnicodeCMapName(name)) {
    record.kind = FontEncodingKind::kUnicode;
    return;
  }
  // A damaged encoding dictionary falls back to the font's script.
  const bool byDictionary = Guarded(false, WarnOnError("read the font's encoding", ""), [&] {
    ClassifyByDictionary(font, record);
    return record.byteTable != nullptr || record.codeTable != nullptr;
  });
  if (!byDictionary) ClassifyByScript(record);
}

/// One character through the host's converter into a script's codes.
EncodeStatus ConvertWithHost(char16_t first, char16_t second, std::int32_t script,
                             std::string& out) {
  const char units[4] = {static_cast<char>(first >> 8), static_cast<char>(first & 0xFF),
                         static_cast<char>(second >> 8), static_cast<char>(second & 0xFF)};
  const std::size_t inputBytes = second != 0 ? 4 : 2;
  char buffer[8] = {};
  bool lost = false;
  std::size_t count = 0;
  // Asked for every character: one the script cannot take fails its encoding, an answer and not a
  // failure to log.
  const std::int32_t error = CatchHostError([&] {
    count =
        gHost.coreTool->UnicodeToScript(units, inputBytes, script, buffer, sizeof buffer, &lost);
  });
  if (error != 0 || count > sizeof buffer) return EncodeStatus::kFailed;
  if (lost) return EncodeStatus::kMissing;
  out.append(buffer, count);
  return EncodeStatus::kDone;
}

std::uint8_t CodeOfCharacter(const UnicodeTable& table, char16_t character) {
  const auto found = std::find(table.begin(), table.end(), character);
  return found == table.end() ? kCodeBullet : static_cast<std::uint8_t>(found - table.begin());
}

}  // namespace

std::string GetFontEncodingName(ZilObj font) {
  // A font without a readable encoding reads as the standard one (empty name).
  return Guarded(std::string(), WarnOnError("read the font's encoding", ""), [&] {
    const ZilObj encoding = Zil().DictGet(font, pdf_names::gEncoding.Get());
    const std::int32_t type = Zil().ObjectType(encoding);
    if (type == kZilName) return NameText(encoding);
    if (type == kZilStream) {  // an embedded CMap names itself
      const ZilObj name = Zil().DictGet(encoding, pdf_names::gCMapName.Get());
      if (Zil().ObjectType(name) == kZilName) return NameText(name);
    }
    return std::string();
  });
}

FontTextEncoding FontTextEncoding::ForFont(ZilObj font) {
  FontTextEncoding record;
  if (font.word0 == 0 && font.word1 == 0) return record;
  // A font that cannot be classified keeps the default (standard) encoding.
  Guarded(false, WarnOnError("classify the font's encoding", ""), [&] {
    Classify(font, record);
    return true;
  });
  return record;
}

EncodeStatus EncodeCharForFont(const FontTextEncoding& encoding, char16_t first, char16_t second,
                               std::string& out) {
  switch (encoding.kind) {
    case FontEncodingKind::kUnicode:
      out.push_back(static_cast<char>(first >> 8));
      out.push_back(static_cast<char>(first & 0xFF));
      if (second != 0) {
        out.push_back(static_cast<char>(second >> 8));
        out.push_back(static_cast<char>(second & 0xFF));
      }
      return EncodeStatus::kDone;
    case FontEncodingKind::kPDFText: {
      const EncodeStatus status = ConvertWithHost(first, second, kScriptPDFText, out);
      if (status == EncodeStatus::kMissing) out.push_back(static_cast<char>(kPDFTextBullet));
      return status == EncodeStatus::kMissing ? EncodeStatus::kDone : status;
    }
    case FontEncodingKind::kCodes:
      break;
  }
  if (encoding.byteTable) {
    std::string pdf;
    const EncodeStatus status = ConvertWithHost(first, second, kScriptPDFText, pdf);
    if (status == EncodeStatus::kFailed) return status;
    const auto code = status == EncodeStatus::kMissing || pdf.empty()
                          ? kPDFTextBullet
                          : static_cast<std::uint8_t>(pdf[0]);
    out.push_back(static_cast<char>((*encoding.byteTable)[code]));
    return EncodeStatus::kDone;
  }
  if (encoding.codeTable) {
    out.push_back(static_cast<char>(CodeOfCharacter(*encoding.codeTable, first)));
    return EncodeStatus::kDone;
  }
  if (encoding.hasHostScript) return ConvertWithHost(first, second, encoding.hostScript, out);
  return ConvertWithHost(first, second, kScriptPDFText, out);
}

std::string EncodeTextForFont(std::u16string_view text, const FontTextEncoding& encoding) {
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t second = 0;
    const char16_t first = text[i];
    if (first >= 0xD800 && first < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000)
      second = text[++i];
    if (EncodeCharForFont(encoding, first, second, out) == EncodeStatus::kMissing) {
      // A character the script lacks shows as the bullet, never vanishes.
      out.push_back(static_cast<char>(encoding.hasHostScript ? '?' : kCodeBullet));
    }
  }
  return out;
}

}  // namespace vidadi
