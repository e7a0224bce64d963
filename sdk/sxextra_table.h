#pragma once
// "SXExtra": host texts, cabinets and times. Version 0x60000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

struct SXExtraTable {
  VerdTableHeader header;

  // ==== texts ====
  // A host text is a Unicode string with a language and a country. Texts
  // from the Text* constructors are the caller's (DestroyText). Bytes that an
  // operation says "belong to the text" stay valid until the text changes or
  // is destroyed; "new block" results are the caller's (VerdSupport.Free).
  // A PDF text string is FE FF + UTF-16BE (which may open with the language
  // escape 001B ll [CC] 001B) or PDFDocEncoding bytes. Scripts and encodings
  // are the host script codes of CoreTool. HostUnicodeFormat: 0 UTF-16BE
  // without mark, 1 UTF-16 in the processor's order, 2 UTF-8.

  /// A new empty text.
  SXText (*NewText)();
  /// Destroys a text and the bytes that belong to it; null is ignored.
  void (*DestroyText)(SXText text);
  SXText (*DuplicateText)(SXText text);
  /// From a 0-terminated PDF text string (two 0 bytes end a marked one).
  SXText (*TextFromString)(const char* pdfText);
  SXText (*TextFromSizedString)(const char* pdfText, std::size_t byteCount);
  /// From 0-terminated bytes in a host encoding (kErrBadParameter for an
  /// encoding the host does not know).
  SXText (*TextFromEncodedBytes)(const char* bytes, std::int32_t encoding);
  SXText (*TextFromSizedEncodedBytes)(const char* bytes, std::size_t byteCount,
                                      std::int32_t encoding);
  /// From 0-terminated bytes in a host script.
  SXText (*TextFromScriptBytes)(const char* bytes, std::int32_t script);
  SXText (*TextFromSizedScriptBytes)(const char* bytes, std::size_t byteCount, std::int32_t script);
  /// From Unicode in a format, up to its 0 unit (0 byte for UTF-8).
  SXText (*TextFromUnicode)(const void* units, std::int16_t format);
  SXText (*TextFromSizedUnicode)(const void* units, std::size_t byteCount, std::int16_t format);
  /// Replaces a text's characters with sized Unicode in a format.
  void (*SetTextFromSizedUnicode)(SXText text, const void* units, std::size_t byteCount,
                                  std::int16_t format);
  /// The decimal form of a number.
  SXText (*TextFromInt)(std::int32_t number);
  /// The form of a number put into page placeholders (also decimal here).
  SXText (*TextFromInt2)(std::int32_t number);
  /// A new block: the text as a PDF text string (PDFDocEncoding when every
  /// character has a byte there and no language is set, else FE FF + UTF-16BE
  /// with the language escape), 0-terminated (two 0 bytes when marked);
  /// byteCount (may be null) gets the length without the terminator.
  char* (*TextPDFBytes)(SXText text, std::size_t* byteCount);
  /// 0-terminated bytes in an encoding or script, belonging to the text;
  /// characters without an equivalent become '?'.
  const char* (*TextEncodedBytes)(SXText text, std::int32_t encoding);
  const char* (*TextScriptBytes)(SXText text, std::int32_t script);
  /// The same as new blocks.
  char* (*CopyTextEncodedBytes)(SXText text, std::int32_t encoding);
  char* (*CopyTextScriptBytes)(SXText text, std::int32_t script);
  /// The 0-terminated native-order UTF-16 units, belonging to the text.
  const char16_t* (*TextUnicode)(SXText text);
  /// A new block: the text in a Unicode format, 0-terminated; byteCount (may
  /// be null) gets the length without the terminator.
  void* (*TextBytes)(SXText text, std::int16_t format, std::size_t* byteCount);
  bool (*TextIsEmpty)(SXText text);
  /// Appends the characters of source to text.
  void (*AppendText)(SXText text, SXText source);
  /// Negative, 0 or positive by Unicode code points.
  std::int32_t (*CompareText)(SXText a, SXText b);
  /// The same ignoring case (full case folding).
  std::int32_t (*CompareText2)(SXText a, SXText b);
  /// Replaces the first occurrence of a UTF-8 placeholder; nothing when absent.
  void (*ReplaceInText)(SXText text, const char* placeholder, SXText replacement);
  /// Replaces every occurrence of find (an empty find changes nothing).
  void (*ReplaceAllInText)(SXText text, SXText find, SXText replacement);
  /// Removes every character; language and country stay.
  void (*MakeTextEmpty)(SXText text);
  /// ISO 639 and ISO 3166 codes, two letters packed first-letter-high; 0 none.
  void (*SetTextLanguage)(SXText text, std::uint16_t language);
  void (*SetTextCountry)(SXText text, std::uint16_t country);
  // ==== end texts ====

  // ==== cabinets ====
  // ==== end cabinets ====

  // ==== times ====
  // ==== end times ====
};

inline constexpr std::uint32_t kSXExtraVersion = 0x60000;
