#pragma once
// "SXExtra": host texts, cabinets and times. Version 0x60000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_cabinet.h"
#include "verd_date.h"
#include "verd_table.h"

struct SXExtraTable {
  VerdTableHeader header;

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

  // A cabinet maps keys (Unicode, as UTF-8 C texts) to typed entries and
  // enumerates them in insertion order; putting a key that exists replaces
  // its entry in place. Keys and C texts are copied. A handle that is not a
  // live cabinet raises kErrBadParameter.

  /// A new empty cabinet, the caller's until DestroyCabinet.
  SXCabinet (*NewCabinet)();
  /// Destroys a cabinet the caller owns with all its entries (nested
  /// cabinets, texts; pointer entries through their release procedure).
  /// Null is ignored; a cabinet nested in another raises kErrBadParameter.
  void (*DestroyCabinet)(SXCabinet cabinet);
  /// The number of entries.
  std::int32_t (*CabinetCount)(SXCabinet cabinet);
  /// True when both hold the same keys in the same order with equal values
  /// (texts by their characters, pointers by address and type name).
  bool (*CabinetsEqual)(SXCabinet a, SXCabinet b);
  /// Calls proc for each entry in insertion order until it answers false.
  /// The proc may change the cabinet: entries it removes are not reported,
  /// entries it adds are not reported in this walk.
  void (*EnumerateCabinet)(SXCabinet cabinet, SXCabinetEnumProc proc, void* clientData);

  void (*CabinetPutBool)(SXCabinet cabinet, const char* key, bool value);
  void (*CabinetPutInt)(SXCabinet cabinet, const char* key, std::int32_t value);
  void (*CabinetPutUns)(SXCabinet cabinet, const char* key, std::uint32_t value);
  void (*CabinetPutAtom)(SXCabinet cabinet, const char* key, SXAtom value);
  void (*CabinetPutDouble)(SXCabinet cabinet, const char* key, double value);
  /// Stores a copy of the C text's bytes.
  void (*CabinetPutString)(SXCabinet cabinet, const char* key, const char* value);
  /// The cabinet takes the text (it destroys it with the entry).
  void (*CabinetPutText)(SXCabinet cabinet, const char* key, SXText text);
  /// Stores a pointer under a type name; release (or null) runs when the
  /// entry goes. Pointer entries are never written to files.
  void (*CabinetPutPointer)(SXCabinet cabinet, const char* key, const char* typeName, void* pointer,
                            SXCabinetPointerRelease release);
  /// The cabinet takes the nested cabinet, which stays a live handle for
  /// reading and writing until the entry goes; it must not be the cabinet
  /// itself or one that holds it.
  void (*CabinetPutCabinet)(SXCabinet cabinet, const char* key, SXCabinet value);
  void (*CabinetPutNull)(SXCabinet cabinet, const char* key);
  /// Removes an entry; false when there was none.
  bool (*CabinetRemove)(SXCabinet cabinet, const char* key);

  // Getters answer the default (or null) when the key is missing or holds
  // another type.
  bool (*CabinetGetBool)(SXCabinet cabinet, const char* key, bool defaultValue);
  std::int32_t (*CabinetGetInt)(SXCabinet cabinet, const char* key, std::int32_t defaultValue);
  std::uint32_t (*CabinetGetUns)(SXCabinet cabinet, const char* key, std::uint32_t defaultValue);
  SXAtom (*CabinetGetAtom)(SXCabinet cabinet, const char* key, SXAtom defaultValue);
  double (*CabinetGetDouble)(SXCabinet cabinet, const char* key, double defaultValue);
  /// The stored C text, owned by the cabinet until the entry changes.
  const char* (*CabinetGetString)(SXCabinet cabinet, const char* key);
  /// A duplicate of the stored text, which the caller destroys.
  SXText (*CabinetGetText)(SXCabinet cabinet, const char* key);
  /// The pointer when the entry is a pointer of exactly that type name.
  void* (*CabinetGetPointer)(SXCabinet cabinet, const char* key, const char* typeName);
  /// The nested cabinet, owned by its parent until the entry changes.
  SXCabinet (*CabinetGetCabinet)(SXCabinet cabinet, const char* key);

  /// Reads a cabinet written by WriteCabinet from the stream's position to
  /// its end; a new cabinet the caller owns, or null when the stream holds
  /// nothing. Damaged or unknown contents raise kErrBadParameter naming the
  /// line and why; nothing is made then.
  SXCabinet (*ReadCabinet)(SXStream stream);
  /// Writes the cabinet as versioned text (numbers independent of the
  /// locale); pointer entries are left out. A short write raises a file error.
  void (*WriteCabinet)(SXCabinet cabinet, SXStream stream);

  /// A new time: the current moment in the local zone. The caller destroys it.
  SXTime (*NewTime)();
  /// Sets the moment of a date; a date of unknown offset counts as local
  /// time. kErrBadParameter for a record that is no date.
  void (*SetTimeFromDate)(SXTime time, const DateTimeRec* date);
  /// Keeps the moment and moves the time into the local zone.
  void (*TimeToLocal)(SXTime time);
  /// The date of the time in its zone; day of week 0 is Sunday.
  void (*DateOfTime)(SXTime time, DateTimeRec* date);
  /// Destroys a time from NewTime; null is ignored.
  void (*DestroyTime)(SXTime time);

  /// Reads like ReadCabinet but keeps what it can of damaged, truncated or
  /// newer contents: every entry that reads is kept, one that does not is
  /// left out (a nested cabinet with the entries of it that read). Answers
  /// a new cabinet the caller owns (empty when nothing was readable), or
  /// null when the stream holds nothing. Into `report` (size bytes, may be
  /// null) goes a UTF-8 C text with one line per part left out, empty when
  /// all was read.
  SXCabinet (*ReadCabinetSalvaging)(SXStream stream, char* report, std::size_t size);

  /// Stores a copy of a path (the caller keeps its own) with its file system
  /// (null: the default one). Like pointer entries, never written to files.
  void (*CabinetPutPath)(SXCabinet cabinet, const char* key, SXFileSys fileSys, SXPath path);
  /// The stored path, owned by the cabinet until the entry changes, and its
  /// file system into `outFileSys` (may be null); null when the key is
  /// missing or holds no path.
  SXPath (*CabinetGetPath)(SXCabinet cabinet, const char* key, SXFileSys* outFileSys);
};

inline constexpr std::uint32_t kSXExtraVersion = 0x60000;
