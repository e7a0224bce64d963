#pragma once
// How Unicode text becomes the character codes of a document font.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "appearance/traverse/encoding_tables.h"
#include "verd_types.h"

namespace vidadi {

enum class FontEncodingKind : std::int32_t {
  kCodes = 0,    // single- or multi-byte codes: a byte table, a code table or a host script
  kPDFText = 1,  // the single-byte PDF text encoding
  kUnicode = 2,  // big-endian UTF-16 code units
};

/// The character collection of a CID font, for its character substitutions.
enum class FontCollection : std::int32_t {
  kJapanese = 0,
  kKorean = 1,
  kSimplifiedChinese = 2,
  kOther = 3,
};

/// Script codes of fonts (those of the host's converters where they exist).
inline constexpr std::int32_t kFontScriptRoman = 0;
inline constexpr std::int32_t kFontScriptJapanese = 1;
inline constexpr std::int32_t kFontScriptTraditionalChinese = 2;
inline constexpr std::int32_t kFontScriptKorean = 3;
inline constexpr std::int32_t kFontScriptSimplifiedChinese = 25;
inline constexpr std::int32_t kFontScriptUnicode = 32;

/// Outcome of encoding one character.
enum class EncodeStatus : std::int32_t {
  kDone = 0,
  kFailed = 1,
  kMissing = 3,  // the font's encoding has no code for it
};

struct FontTextEncoding {
  FontEncodingKind kind = FontEncodingKind::kUnicode;
  const ByteTable* byteTable = nullptr;  // PDF text code to font code
  /// Font code to Unicode, the font's own (from its encoding differences).
  std::shared_ptr<const UnicodeTable> codeTable;
  bool hasHostScript = false;  // convert through the host's script converter
  std::int32_t hostScript = 0;
  std::int32_t script = kFontScriptRoman;
  FontCollection collection = FontCollection::kOther;
  bool unicodeCMap = false;  // the CMap's name holds "UCS2" or "UTF16"
  bool kscCMap = false;      // "KSCms-UHC-H" or "KSCpc-EUC-H"

  /// The encoding of a font dictionary; the null object gives UTF-16.
  static FontTextEncoding ForFont(ZilObj font);
};

/// The font's encoding name ("WinAnsiEncoding", a CMap name, the name of an
/// embedded CMap); empty when it has none or the dictionary cannot be read.
std::string GetFontEncodingName(ZilObj font);

/// The codes of one character (a unit, or a surrogate pair with second != 0).
EncodeStatus EncodeCharForFont(const FontTextEncoding& encoding, char16_t first, char16_t second,
                               std::string& out);

/// A text in the font's codes: single-byte codes, or UTF-16BE for kUnicode.
/// Characters the font cannot show become its bullet.
std::string EncodeTextForFont(std::u16string_view text, const FontTextEncoding& encoding);

}  // namespace vidadi
