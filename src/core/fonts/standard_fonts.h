#pragma once
// The standard fonts of form appearances: the fourteen base fonts and the
// CJK fonts, under their short resource names ("Helv", "KaGo").

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

/// What a standard font is: how its dictionary is written.
enum class StandardFontKind : std::int32_t {
  kNone = 0,
  kLatin = 1,  // written with the PDFDocEncoding encoding
  kJapanese = 2,
  kTraditionalChinese = 3,
  kSimplifiedChinese = 4,
  kKorean = 5,
  kSymbolic = 12,  // written without an encoding
};

/// Rows of the table, the fourteen Latin rows first; built on first use.
std::int32_t GetStandardFontCount();
/// The resource name of a row; kNullAtom past the end.
SXAtom GetStandardFontResourceName(std::int32_t index);
/// The base font of the first row with this resource name; the atom itself
/// when there is none.
SXAtom BaseFontFromResourceName(SXAtom resourceName);
/// The resource name of the first row with this base font; the atom itself
/// when there is none.
SXAtom ResourceNameFromBaseFont(SXAtom baseFont);
StandardFontKind GetStandardFontKind(SXAtom resourceName);
/// Sets the text to the row's localized display name; false when no row matches.
bool GetStandardFontDisplayName(SXAtom resourceName, SXText text);
bool IsLatinStandardResourceName(SXAtom name);
bool IsCJKStandardResourceName(SXAtom name);
/// The base font and kind of a standard CJK resource name ("KaMi"), known
/// whether or not the table holds its row; false for other names.
bool GetCJKStandardFont(SXAtom resourceName, SXAtom& baseFont, StandardFontKind& kind);
/// The CSS family of a standard resource name; kNullAtom for other names.
SXAtom FamilyNameFromResourceName(SXAtom resourceName);
/// The CIDFont name of a CJK base font; kNullAtom for other names.
SXAtom CIDFontNameFromResourceName(SXAtom baseFont);
/// Frees the rows; the next lookup builds the table again.
void FreeStandardFontTable();

}  // namespace vidadi
