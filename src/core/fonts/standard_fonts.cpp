#include "core/fonts/standard_fonts.h"

#include <array>
#include <string_view>
#include <vector>

#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"

namespace vidadi {

namespace {

struct StandardFontRow {
  const char* baseFont;
  const char* resourceName;
  StandardFontKind kind;
  StringId displayName;
  const char* language;
};

using K = StandardFontKind;

// The rows that are always present, in lookup order.
constexpr std::array<StandardFontRow, 14> kLatinRows = {{
    {"Courier", "Cour", K::kLatin, IDS_FONT_COURIER, "ENU"},
    {"Courier-Oblique", "CoOb", K::kLatin, IDS_FONT_COURIER_OBLIQUE, "ENU"},
    {"Courier-Bold", "CoBo", K::kLatin, IDS_FONT_COURIER_BOLD, "ENU"},
    {"Courier-BoldOblique", "CoBO", K::kLatin, IDS_FONT_COURIER_BOLD_OBLIQUE, "ENU"},
    {"Helvetica", "Helv", K::kLatin, IDS_FONT_HELV, "ENU"},
    {"Helvetica-Oblique", "HeOb", K::kLatin, IDS_FONT_HELV_OBLIQUE, "ENU"},
    {"Helvetica-Bold", "HeBo", K::kLatin, IDS_FONT_HELV_BOLD, "ENU"},
    {"Helvetica-BoldOblique", "HeBO", K::kLatin, IDS_FONT_HELV_BOLD_OBLIQUE, "ENU"},
    {"Times-Roman", "TiRo", K::kLatin, IDS_FONT_TIMES_ROMAN, "ENU"},
    {"Times-Italic", "TiIt", K::kLatin, IDS_FONT_TIMES_ITALIC, "ENU"},
    {"Times-Bold", "TiBo", K::kLatin, IDS_FONT_TIMES_BOLD, "ENU"},
    {"Times-BoldItalic", "TiBI", K::kLatin, IDS_FONT_TIMES_BOLD_ITALIC, "ENU"},
    {"Symbol", "Symb", K::kSymbolic, IDS_FONT_SYMBOL, "ENU"},
    {"ZapfDingbats", "ZaDb", K::kSymbolic, IDS_FONT_ZAPF_DINGBATS, "ENU"},
}};

struct CJKName {
  const char* resourceName;
  const char* family;
  const char* baseFont;
  const char* cidFont;
  StandardFontKind kind;
};

// The CJK names the table knows even while their rows are absent.
constexpr std::array<CJKName, 7> kCJKNames = {{
    {"KaGo", "Heisei Kaku Go", "HeiseiKakuGo-W5-UniJIS-UCS2-H", "HeiseiKakuGo-W5", K::kJapanese},
    {"KaMi", "Heisei Min", "HeiseiMin-W3-UniJIS-UCS2-H", "HeiseiMin-W3", K::kJapanese},
    {"MHei", "M Hei", "MHei-Medium-UniCNS-UCS2-H", "MHei-Medium", K::kTraditionalChinese},
    {"MSun", "M Sung", "MSung-Light-UniCNS-UCS2-H", "MSung-Light", K::kTraditionalChinese},
    {"STSo", "ST Song", "STSong-Light-UniGB-UCS2-H", "STSong-Light", K::kSimplifiedChinese},
    {"HySm", "HYS Myeong Jo", "HYSMyeongJo-Medium-UniKS-UCS2-H", "HYSMyeongJo-Medium", K::kKorean},
    {"HyGo", "HY Go Thic", "HYGoThic-Medium-UniKS-UCS2-H", "HYGoThic-Medium", K::kKorean},
}};

struct FamilyOfNames {
  const char* family;
  std::array<const char*, 4> resourceNames;
};

constexpr std::array<FamilyOfNames, 5> kLatinFamilies = {{
    {"Times", {"TiRo", "TiIt", "TiBo", "TiBI"}},
    {"Helvetica", {"Helv", "HeOb", "HeBo", "HeBO"}},
    {"Courier", {"Cour", "CoOb", "CoBo", "CoBO"}},
    {"Symbol", {"Symb", nullptr, nullptr, nullptr}},
    {"ZapfDingbats", {"ZaDb", nullptr, nullptr, nullptr}},
}};

struct StandardFontEntry {
  SXAtom baseFont;
  SXAtom resourceName;
  StandardFontKind kind;
  StringId displayName;
  std::string_view language;
};

SXAtom Intern(const char* text) { return gHost.core->InternAtom(text); }

class StandardFontTable {
 public:
  const std::vector<StandardFontEntry>& rows() {
    if (!built_) Build();
    return rows_;
  }
  void Free() {
    rows_.clear();
    built_ = false;
  }

 private:
  // The CJK rows come with the application's CJK font files, which this
  // host does not carry, so the table holds the Latin rows.
  void Build() {
    for (const StandardFontRow& row : kLatinRows) {
      rows_.push_back({Intern(row.baseFont), Intern(row.resourceName), row.kind, row.displayName,
                       row.language});
    }
    built_ = true;
  }

  std::vector<StandardFontEntry> rows_;
  bool built_ = false;
};

StandardFontTable& Table() {
  static StandardFontTable table;
  return table;
}

const StandardFontEntry* RowOfResourceName(SXAtom name) {
  for (const StandardFontEntry& row : Table().rows()) {
    if (row.resourceName == name) return &row;
  }
  return nullptr;
}

std::string_view TextOf(SXAtom atom) {
  if (atom == kNullAtom) return {};
  const char* text = gHost.core->AtomText(atom);
  return text != nullptr ? std::string_view(text) : std::string_view();
}

}  // namespace

std::int32_t GetStandardFontCount() { return static_cast<std::int32_t>(Table().rows().size()); }

SXAtom GetStandardFontResourceName(std::int32_t index) {
  const auto& rows = Table().rows();
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return kNullAtom;
  return rows[static_cast<std::size_t>(index)].resourceName;
}

SXAtom BaseFontFromResourceName(SXAtom resourceName) {
  const StandardFontEntry* row = RowOfResourceName(resourceName);
  return row != nullptr ? row->baseFont : resourceName;
}

SXAtom ResourceNameFromBaseFont(SXAtom baseFont) {
  for (const StandardFontEntry& row : Table().rows()) {
    if (row.baseFont == baseFont) return row.resourceName;
  }
  return baseFont;
}

StandardFontKind GetStandardFontKind(SXAtom resourceName) {
  const StandardFontEntry* row = RowOfResourceName(resourceName);
  return row != nullptr ? row->kind : StandardFontKind::kNone;
}

bool GetStandardFontDisplayName(SXAtom resourceName, SXText text) {
  const StandardFontEntry* row = RowOfResourceName(resourceName);
  if (row == nullptr) return false;
  CHostText name(row->displayName);
  const char16_t* units = gHost.sxExtra->TextUnicode(name.get());
  gHost.sxExtra->SetTextFromSizedUnicode(text, units, static_cast<std::size_t>(name.Length()) * 2,
                                         kUnicodeUTF16Native);
  return true;
}

bool IsLatinStandardResourceName(SXAtom name) {
  const std::string_view text = TextOf(name);
  for (const StandardFontRow& row : kLatinRows) {
    if (text == row.resourceName) return true;
  }
  return false;
}

bool IsCJKStandardResourceName(SXAtom name) {
  const std::string_view text = TextOf(name);
  for (const CJKName& cjk : kCJKNames) {
    if (text == cjk.resourceName) return true;
  }
  return false;
}

bool GetCJKStandardFont(SXAtom resourceName, SXAtom& baseFont, StandardFontKind& kind) {
  const std::string_view text = TextOf(resourceName);
  for (const CJKName& cjk : kCJKNames) {
    if (text != cjk.resourceName) continue;
    baseFont = Intern(cjk.baseFont);
    kind = cjk.kind;
    return true;
  }
  return false;
}

SXAtom FamilyNameFromResourceName(SXAtom resourceName) {
  const std::string_view text = TextOf(resourceName);
  for (const FamilyOfNames& family : kLatinFamilies) {
    for (const char* member : family.resourceNames) {
      if (member != nullptr && text == member) return Intern(family.family);
    }
  }
  for (const CJKName& cjk : kCJKNames) {
    if (text == cjk.resourceName) return Intern(cjk.family);
  }
  return kNullAtom;
}

SXAtom CIDFontNameFromResourceName(SXAtom baseFont) {
  const std::string_view text = TextOf(baseFont);
  for (const CJKName& cjk : kCJKNames) {
    if (text == cjk.baseFont) return Intern(cjk.cidFont);
  }
  return kNullAtom;
}

void FreeStandardFontTable() { Table().Free(); }

}  // namespace vidadi
