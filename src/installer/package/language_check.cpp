/*
 * Compares the languages a patch is made for with the one language of the installed application.
 * PatchLanguagesFitApp reads the patch's text first and answers at once when it is "all", so the
 * application's file is opened only when there is a language to match. LanguageOfSelfRepairText
 * then cuts the code out of that file's text, and PatchAcceptsLanguage looks it up in the group
 * table.
 */
#include "installer/package/language_check.h"

#include <QFile>
#include <QStringList>

#include "installer/core/install_log.h"

namespace patchwell {

namespace {

struct LanguageGroup {
  const char* name;
  const char* codes;  // separated by spaces
};

// Codes are matched whole, so they must be spelled as LanguageOfSelfRepairText returns them; that
// is why "NP" has two letters here.
constexpr LanguageGroup kGroups[] = {
    {"efgj", "ENU EFG FRA DEU JPN"},
    {"cck", "KOR CHS CHT"},
    {"euro", "NP ISD SDF PTB DAN NLD SUO ITA NOR ESP SVE"},
};

}  // namespace

QString LanguageOfSelfRepairText(const QString& text) {
  const qsizetype at = text.indexOf(QLatin1String("80SelfHeal.xml"));
  // indexOf gives -1 when the name is absent, so this one test covers both that and too few
  // characters before it.
  if (at < 3) return {};
  QString code = text.mid(at - 3, 3);
  // In "DEUZen80SelfHeal.xml" the name starts at 6, characters 3 to 5 are "Zen", and the code is
  // "DEU" from 0 to 2.
  if (code == QLatin1String("Zen")) {
    if (at < 6) return {};
    code = text.mid(at - 6, 3);
  }
  if (code.endsWith(QLatin1String("NP"))) return QStringLiteral("NP");
  return code;
}

bool PatchAcceptsLanguage(const QString& patchLanguages, const QString& language) {
  if (patchLanguages == QLatin1String("all")) return true;
  for (const LanguageGroup& group : kGroups)
    if (patchLanguages == QLatin1String(group.name))
      return QString::fromLatin1(group.codes).split(QLatin1Char(' ')).contains(language);
  return false;
}

LanguageFit PatchLanguagesFitApp(const QString& resources, const QString& shInitPath) {
  QFile patch(resources + QStringLiteral("/patch_languages.txt"));
  if (!patch.exists()) {
    Log(QStringLiteral("FATAL ERROR:  patch_languages.txt could not be found."));
    return LanguageFit::kUnreadable;
  }
  if (!patch.open(QIODevice::ReadOnly)) {
    Log("FATAL ERROR:  patch_languages.txt could not be read: " + patch.errorString());
    return LanguageFit::kUnreadable;
  }
  const QString languages = QString::fromUtf8(patch.readAll());
  if (languages.isEmpty()) {
    Log(QStringLiteral("FATAL ERROR:  patch_languages.txt is empty."));
    return LanguageFit::kUnreadable;
  }
  if (languages == QLatin1String("all")) return LanguageFit::kFits;
  QFile shInit(shInitPath);
  if (!shInit.open(QIODevice::ReadOnly)) {
    Log("FATAL ERROR:  " + shInitPath + " could not be read: " + shInit.errorString());
    return LanguageFit::kUnreadable;
  }
  const QString text = QString::fromUtf8(shInit.readAll());
  if (text.isEmpty()) {
    Log(QStringLiteral("FATAL ERROR:  SHInit.xml is empty."));
    return LanguageFit::kUnreadable;
  }
  // A text without a recognisable code gives an empty language, which is in no group, so the
  // answer is kWrongLanguage and not kUnreadable.
  return PatchAcceptsLanguage(languages, LanguageOfSelfRepairText(text))
             ? LanguageFit::kFits
             : LanguageFit::kWrongLanguage;
}

}  // namespace patchwell
