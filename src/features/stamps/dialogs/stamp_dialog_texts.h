#pragma once
// Texts and alerts shared by the stamp dialogs: conversions between the
// catalogue's UTF-8 names and the items' UTF-16 texts, white-space trimming,
// the localized strings, and the caution and stop alerts they raise.

#include <string>

#include "core/text/string_resources.h"
#include "verd_types.h"

namespace vidadi {

/// The catalogue's separator of key and label: no category or label holds it.
inline constexpr char16_t kStampNameSeparator = u'=';

std::u16string Utf16Of(const std::string& text);
std::string Utf8Of(const std::u16string& text);
std::u16string TextOf(StringId id);
/// White space removed at both ends.
std::u16string Trimmed(const std::u16string& text);

/// A host alert with the text (the icon kind: kVerdAlertStop, kVerdAlertCaution).
void AlertStampText(VXDoc parent, const std::u16string& message, std::int32_t kind);
void AlertStampString(VXDoc parent, StringId message, std::int32_t kind);
/// The refusal of a category that names one of the catalogue's own.
void AlertExistingCategory(VXDoc parent, const std::u16string& category);
/// The warning with OK and Cancel; true for OK.
bool ConfirmStampWarning(VXDoc parent, StringId message);

}  // namespace vidadi
