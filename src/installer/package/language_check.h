#pragma once
// Whether a patch's languages ("patch_languages.txt": "all", "efgj", "cck" or "euro") fit the
// installed application, whose "SHInit.xml" names its self-repair manifest after its language
// ("ENU80SelfHeal.xml").

#include <QString>

namespace patchwell {

/// The language code in the text of "SHInit.xml": the three characters before "80SelfHeal.xml",
/// or the three before "Zen" when those are "Zen", and "NP" when the chosen three end in "NP".
/// Empty when the text names no manifest.
QString LanguageOfSelfRepairText(const QString& shInitText);

/// True when `patchLanguages` (the whole text of the file) accepts `language`.
bool PatchAcceptsLanguage(const QString& patchLanguages, const QString& language);

enum class LanguageFit { kFits, kWrongLanguage, kUnreadable };

/// Reads both files and decides; kUnreadable (logged) when a file is missing, unreadable or empty.
LanguageFit PatchLanguagesFitApp(const QString& resources, const QString& shInitPath);

}  // namespace patchwell
