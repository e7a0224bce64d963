/*
 * Answers a family name and style with the atom of a font resource name. A lookup goes through a
 * small cache, then the table of standard families if the caller wants it, then an enumeration of
 * the system fonts. Hits from the last two are put at the front of the cache; a failed lookup is
 * not kept, so it is searched again next time. The cache is one static array shared by all calls.
 */
#include "appearance/fonts/family_resolution.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "appearance/fonts/sys_font_names.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"

namespace vidadi {

namespace {

struct FamilyMapping {
  std::string_view family;
  const char* resourceName;
};

// Family names the standard fonts answer to (exact, case-sensitive).
constexpr std::array<FamilyMapping, 25> kStandardFamilies = {{
    {"Heisei Kaku Gothic", "KaGo"},
    {"Heisei Kaku Go", "KaGo"},
    {"MidashiGo", "KaGo"},
    {"A-CID MidashiGo", "KaGo"},
    {"Heisei Mincho", "KaMi"},
    {"Heisei Min", "KaMi"},
    {"MidashiMin", "KaMi"},
    {"A-CID MidashiMin", "KaMi"},
    {"HY SMyeong Jo", "HySm"},
    {"HY GoThic", "HyGo"},
    {"MHei", "MHei"},
    {"MSung", "MSun"},
    {"ST Song", "STSo"},
    {"Lucida Grande", "Helv"},
    {"Helvetica", "Helv"},
    {"Arial", "Helv"},
    {"Courier", "Cour"},
    {"Courier New", "Cour"},
    {"Times", "TiRo"},
    {"Times Roman", "TiRo"},
    {"Times-Roman", "TiRo"},
    {"Times New Roman", "TiRo"},
    {"Symbol", "Symb"},
    {"ZapfDingbats", "ZaDb"},
    {"Zapf Dingbats", "ZaDb"},
}};

// The members of a Latin family by variant: plain, bold, italic, bold italic.
constexpr std::array<std::array<const char*, 4>, 3> kLatinMembers = {{
    {"Helv", "HeBo", "HeOb", "HeBO"},
    {"Cour", "CoBo", "CoOb", "CoBO"},
    {"TiRo", "TiBo", "TiIt", "TiBI"},
}};

constexpr std::size_t kCacheSize = 16;

struct CacheEntry {
  // An unused slot holds kNullAtom, which no lookup can match because a null family returns before
  // the search.
  SXAtom family = kNullAtom;
  FontStyleVariant variant = FontStyleVariant::kPlain;
  SXAtom resourceName = kNullAtom;
};

// Most recently used first.
std::array<CacheEntry, kCacheSize>& Cache() {
  static std::array<CacheEntry, kCacheSize> cache;
  return cache;
}

SXAtom Intern(const char* text) { return gHost.core->InternAtom(text); }

// "Arial" in bold maps to "Helv", the first member of the first Latin row, and index 1 of that row
// gives "HeBo". "Symbol" in bold stays "Symb", having no Latin row. The variant is the index, so
// the enum values and the order of the members must agree.
const char* StandardName(std::string_view family, FontStyleVariant variant) {
  for (const FamilyMapping& mapping : kStandardFamilies) {
    if (mapping.family != family) continue;
    for (const auto& members : kLatinMembers) {
      if (std::strcmp(members[0], mapping.resourceName) == 0) {
        return members[static_cast<std::size_t>(variant)];
      }
    }
    return mapping.resourceName;
  }
  return nullptr;
}

struct MacNameMatch {
  std::string name;
  std::int32_t variant;
  SXAtom result = kNullAtom;
};

// Returning true asks for the next font and false ends the enumeration, so the first match wins.
bool MatchSysFontByMacNameProc(PDSysFont font, void* clientData) {
  auto& match = *static_cast<MacNameMatch*>(clientData);
  PDSysFontPlatformData* data = gHost.pdSysFont->AcquirePlatformData(font);
  // Worked out before the release, since the data may not be read after it.
  const bool hasFamily = data != nullptr && data->familyId != 0;
  gHost.pdSysFont->ReleasePlatformData(data);
  if (!hasFamily || SysFontStyleKind(font) != match.variant) return true;
  const char* name = GetSysFontMacName(font);
  if (name == nullptr || match.name != name) return true;
  match.result = gHost.pdSysFont->NameAtom(font);
  return false;
}

SXAtom SystemFontName(const std::string& family, FontStyleVariant variant) {
  if (!IsPresent(gHost.pdSysFont)) return kNullAtom;
  MacNameMatch match{family, static_cast<std::int32_t>(variant)};
  gHost.pdSysFont->EnumerateFonts(&MatchSysFontByMacNameProc, &match);
  return match.result;
}

void Remember(SXAtom family, FontStyleVariant variant, SXAtom resourceName) {
  auto& cache = Cache();
  // Moves the entries back by one, which drops the last, least recently used one. It runs after a
  // failed cache search, so no second entry for the same key arises.
  std::shift_right(cache.begin(), cache.end(), 1);
  cache.front() = {family, variant, resourceName};
}

}  // namespace

SXAtom ResourceNameFromFamilyName(SXText family, FontStyleVariant variant, bool standardNames) {
  CHostText name(family);
  const SXAtom familyAtom = name.ToAtom();
  if (familyAtom == kNullAtom) return kNullAtom;
  auto& cache = Cache();
  for (std::size_t i = 0; i < cache.size(); ++i) {
    if (cache[i].family != familyAtom || cache[i].variant != variant) continue;
    // Brings entry i to the front and moves those before it back by one: with i = 2, A B C D
    // becomes C A B D.
    std::rotate(cache.begin(), cache.begin() + static_cast<std::ptrdiff_t>(i),
                cache.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    return cache.front().resourceName;
  }
  const std::string text = gHost.core->AtomText(familyAtom);
  SXAtom result = kNullAtom;
  if (standardNames) {
    if (const char* standard = StandardName(text, variant)) result = Intern(standard);
  }
  // Reached with a null result when standard names are not wanted or the table lacks the family.
  if (result == kNullAtom) result = SystemFontName(text, variant);
  if (result != kNullAtom) Remember(familyAtom, variant, result);
  return result;
}

SXAtom ResourceNameFromFamilyNameOrDefault(SXText family, FontStyleVariant variant,
                                           bool standardNames) {
  SXAtom result = ResourceNameFromFamilyName(family, variant, standardNames);
  if (result == kNullAtom) {
    // A plain face of the wanted family is preferred to a styled face of another one.
    result = ResourceNameFromFamilyName(family, FontStyleVariant::kPlain, standardNames);
  }
  if (result != kNullAtom) return result;
  // The style asked for still counts here: an unknown family in bold gives "HeBo", not "Helv".
  return Intern(kLatinMembers[0][static_cast<std::size_t>(variant)]);
}

}  // namespace vidadi
