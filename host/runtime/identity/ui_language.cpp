/*
 * Turns POSIX locale names into a three-letter code or a language tag. The code comes from a fixed
 * table and falls back to English, whereas the tag is built from the locale's own letters and may
 * be empty. UserInterfaceLanguageCode and GetLanguageInfo read the environment anew at each call,
 * so a change there shows in the next answer. GetLanguageInfo and GetLanguageCode write into
 * memory the caller owns and check its size first.
 */
#include "host/runtime/identity/ui_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

constexpr std::string_view kEnglish = "ENU";
constexpr std::size_t kCodeBufferSize = 4;  // three letters and the terminator

/// A language, optionally limited to one region, and its code. Regions come
/// before the language's general row.
struct LanguageRow {
  std::string_view language;
  std::string_view region;  // empty: any region
  std::string_view code;
};

// The first matching row wins: if the general "zh" row stood ahead of the "TW" one, Taiwan would
// get CHS.
constexpr std::array kLanguages = {
    LanguageRow{"ja", "", "JPN"},   LanguageRow{"ko", "", "KOR"},   LanguageRow{"zh", "TW", "CHT"},
    LanguageRow{"zh", "HK", "CHT"}, LanguageRow{"zh", "MO", "CHT"}, LanguageRow{"zh", "", "CHS"},
    LanguageRow{"en", "", "ENU"},   LanguageRow{"de", "", "DEU"},   LanguageRow{"fr", "", "FRA"},
    LanguageRow{"it", "", "ITA"},   LanguageRow{"es", "", "ESP"},   LanguageRow{"nl", "", "NLD"},
    LanguageRow{"pt", "BR", "PTB"}, LanguageRow{"pt", "", "PTG"},   LanguageRow{"sv", "", "SVE"},
    LanguageRow{"da", "", "DAN"},   LanguageRow{"nb", "", "NOR"},   LanguageRow{"no", "", "NOR"},
    LanguageRow{"fi", "", "FIN"},
};

std::string Lower(std::string_view text) {
  std::string result(text);
  // The cast matters: tolower is undefined for most negative values, and a byte above 127 can be a
  // negative char.
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

std::string Upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

std::string LanguageCodeForLocale(std::string_view locale) {
  // language[_REGION][.codeset][@modifier]
  const std::size_t languageEnd = locale.find_first_of("_.@");
  const std::string language = Lower(locale.substr(0, languageEnd));
  std::string region;
  if (languageEnd != std::string_view::npos && locale[languageEnd] == '_') {
    const std::string_view rest = locale.substr(languageEnd + 1);
    region = Upper(rest.substr(0, rest.find_first_of(".@")));
  }
  // Chinese written in the traditional script, whatever the region.
  if (language == "zh" && locale.find("@hant") != std::string_view::npos) return "CHT";
  // "pt_BR.UTF-8" gives pt and BR and stops at PTB; "pt_AO" passes that row and ends at PTG. "C"
  // becomes "c", matches nothing and yields ENU.
  const auto row = std::find_if(kLanguages.begin(), kLanguages.end(), [&](const LanguageRow& r) {
    return r.language == language && (r.region.empty() || r.region == region);
  });
  return std::string(row != kLanguages.end() ? row->code : kEnglish);
}

std::string UserInterfaceLanguageCode() {
  // The first variable that is set and not empty decides, even when its language is unknown:
  // LC_ALL=C gives ENU although LANG says ja_JP.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
      return LanguageCodeForLocale(value);
  return std::string(kEnglish);
}

std::string LanguageTagForLocale(std::string_view locale) {
  const std::size_t languageEnd = locale.find_first_of("_.@");
  const std::string language = Lower(locale.substr(0, languageEnd));
  const auto letters = [](std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
  };
  // The length test turns away "C" and "POSIX", which name no language.
  if (language.size() < 2 || language.size() > 3 || !letters(language)) return {};
  std::string tag = language;
  if (languageEnd != std::string_view::npos && locale[languageEnd] == '_') {
    const std::string_view rest = locale.substr(languageEnd + 1);
    const std::string region = Upper(rest.substr(0, rest.find_first_of(".@")));
    // A region of three digits is kept too, so "es_419" becomes "es-419". A region of any other
    // shape is dropped and the language stands alone.
    const bool digits = region.size() == 3 && std::all_of(region.begin(), region.end(), [](char c) {
                          return std::isdigit(static_cast<unsigned char>(c)) != 0;
                        });
    if ((region.size() == 2 && letters(region)) || digits) tag += "-" + region;
  }
  return tag;
}

bool GetLanguageInfo(VerdLanguageInfo* info) {
  return GuardHostOp("VerdView.GetLanguageInfo", [&] {
    if (info == nullptr || info->size != static_cast<std::int32_t>(sizeof(VerdLanguageInfo)))
      RaiseError(kErrBadParameter, "VerdView.GetLanguageInfo: not a language record");
    if (info->kind != kVerdLanguageTag)
      RaiseError(kErrBadParameter, "VerdView.GetLanguageInfo: no language information of kind " +
                                       std::to_string(info->kind));
    std::string tag;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
      if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
        tag = LanguageTagForLocale(value);
        // The search ends here even if the tag came out empty; LANG is not asked after LC_ALL=C.
        break;
      }
    // Cleared before the length test, so the text is empty when the answer is false, and the zeros
    // left behind a copied tag terminate it.
    std::memset(info->text, 0, sizeof info->text);
    if (tag.empty() || tag.size() >= sizeof info->text) return false;
    std::memcpy(info->text, tag.c_str(), tag.size());
    return true;
  });
}

void GetLanguageCode(char* outCode, std::size_t capacity) {
  if (outCode == nullptr || capacity < kCodeBufferSize)
    RaiseError(kErrBadParameter, "GetLanguageCode: the buffer must hold at least " +
                                     std::to_string(kCodeBufferSize) + " bytes");
  const std::string code = UserInterfaceLanguageCode();
  // Copies the terminator too: the codes in the table have three letters, so four bytes suffice.
  std::memcpy(outCode, code.c_str(), code.size() + 1);
}

}  // namespace verdant
