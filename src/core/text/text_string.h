#pragma once
// TextString: the plug-in's encoded text record.
//
// A record carries text between host texts, PDF strings, preferences and
// script values. It lives in host memory (HostCalloc) and is handled through
// the static operations below, which take the record as their first
// argument. Invariants every operation keeps:
//  - bytes is never null and bytes[length] is 0; the UTF-16 kinds also keep
//    bytes[length + 1] = 0, so the bytes pass on as a C text or a UTF-16 run;
//  - a kTextUnicode record starts with FE FF, and its length counts the mark;
//  - every change clears the cached hash.
// Main thread only.

#include <cstdarg>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "string_ids.h"
#include "verd_types.h"

namespace vidadi {

/// What the bytes of a record hold.
enum TextKind : std::int32_t {
  kTextHostScript = 0,  // the host's current script
  kTextPDF = 1,         // single-byte PDF text (PDFDocEncoding)
  kTextUnicode = 2,     // UTF-16BE behind the mark FE FF
  kTextByMark = 3,      // input only: kTextUnicode when marked, else kTextPDF
  kTextFixedScriptFirst = 4,
  kTextCurrentScriptAlt = 15,  // the host's current script, like kTextHostScript
  kTextFixedScriptLast = 19,
  kTextFitContent = 21,  // conversion target only: the kind that fits (GuessKind)
  // A second UTF-16 kind: edited like kTextUnicode, created, counted and
  // converted to like a single-byte kind.
  kTextUnicodeAlt = 22,
};

/// A host script code, as the host's conversion operations take it.
using HostScript = std::int32_t;
/// The script of single-byte PDF text.
inline constexpr HostScript kScriptPDFText = -10;

struct TextString;
class CTextStringPtr;
using TextStringVector = std::vector<CTextStringPtr>;

struct TextString {
  TextKind kind;
  char* bytes;
  std::int32_t length;     // bytes of text without the terminator, mark included
  std::int32_t capacity;   // bytes allocated for the buffer
  std::uint32_t hash;      // cached Hash; 0 = not computed
  std::uint16_t language;  // ISO 639 code from a language escape, 0 = none
  std::uint16_t country;   // ISO 3166 code, 0 = none

  TextString() = delete;
  TextString(const TextString&) = delete;
  /// Copies the source's bytes, kind, hash, language and country.
  TextString& operator=(const TextString& source);

  // ---- creation and destruction (new records are the caller's) ----
  /// A record of a C text (UTF-16 texts start with FE FF). Kinds 2 and 3
  /// choose by the mark; null gives the kind's empty form (kind 3: kind 1).
  static TextString* Create(const char* text, TextKind kind);
  /// Room for n bytes, length n; only the mark (kind 2) and a terminator at
  /// the start are written. The caller fills the bytes.
  static TextString* NewWithLength(std::int32_t n, TextKind kind);
  static TextString* Clone(const TextString* record);
  /// A clone converted to the kind; null for null.
  static TextString* CloneAs(const TextString* record, TextKind kind);
  /// The PDF text-string bytes of a host text (kind 2 or 1 by the mark);
  /// null gives an empty kind 1 record.
  static TextString* FromHostText(SXText text);
  /// The text form of a low-level object (see SetFromZilObj).
  static TextString* FromZilObj(ZilObj object);
  /// Kind 2 from native-order UTF-16 units; byteCount 0 gives the empty form.
  static TextString* FromUnicode(const char16_t* units, std::int32_t byteCount);
  static TextString* FromUnicodeZ(const char16_t* units);
  /// Frees the buffer and the record; answers null. Null is ignored.
  static TextString* Destroy(TextString* record);
  /// Zeroes the buffer and the record, frees both and nulls the pointer.
  static void WipeAndDestroy(TextString** record);

  // ---- setting (all clear the hash) ----
  /// Kinds 2 and 3 choose by the mark; a null text counts as marked, so
  /// (null, 3) gives the empty UTF-16 form.
  static void SetCText(TextString* record, const char* text, TextKind kind);
  /// n bytes plus two 0 bytes; no bytes or n = 0 gives the kind's empty form.
  static void SetBytes(TextString* record, const void* bytes, TextKind kind, std::int32_t n);
  /// Native-order units, stored big-endian behind FE FF; byteCount 0
  /// measures up to a 0 unit.
  static void SetUnicode(TextString* record, const char16_t* units, std::int32_t byteCount);
  /// The localized string of a key as kind 0.
  static void SetFromLocalizedString(TextString* record, StringId id);
  /// printf into at most 4096 bytes, set in the record's kind.
  static void Format(TextString* record, const char* format, ...)
      __attribute__((format(printf, 2, 3)));
  static void FormatV(TextString* record, const char* format, va_list arguments);
  /// The text form of a low-level object: numbers, booleans and names as
  /// text, strings and stream contents as their bytes (kind by the mark),
  /// "<<dict>>" and "[array]"; other objects leave the record alone.
  static void SetFromZilObj(TextString* record, ZilObj object);
  /// Capacity for n + 2 bytes, terminator at n, optionally zero-filled.
  static void SetLength(TextString* record, std::int32_t n, bool zero);
  /// Makes room for n bytes (raises kErrBadIndex for n < 0, and kErrNoMemory
  /// with the reason for more than a record can hold, about 2 GiB).
  static void EnsureCapacity(TextString* record, std::int64_t n);
  /// Takes a leading language escape out of a kind 2 record.
  static void ExtractLanguage(TextString* record);

  // ---- queries ----
  static TextKind GetKind(const TextString* record) { return record->kind; }
  static const char* GetBytes(const TextString* record) { return record->bytes; }
  static std::int32_t GetLength(const TextString* record) { return record->length; }
  static bool IsEmpty(const TextString* record);
  static std::int32_t GetCharCount(const TextString* record);
  /// The character at an index as UTF-16 (PDF bytes converted); 0 outside.
  static std::uint16_t GetCharAt(const TextString* record, std::int32_t index);
  /// Cached lookup2 hash of the bytes; never 0.
  static std::uint32_t Hash(TextString* record);
  /// Negative, 0 or positive; different kinds compare as UTF-16.
  static std::int16_t Compare(const TextString* a, const TextString* b);
  static std::int16_t CompareNoCase(const TextString* a, const TextString* b);
  static TextKind GuessKind(const TextString* record);
  /// Converts to kind 3 in place; 0 when it became kind 1, else the script
  /// the host finds for the units.
  static HostScript ClassifyUnicode(TextString* record);
  /// The host script of a kind (kinds 0 and 15 ask the host each time).
  static HostScript ScriptOfKind(TextKind kind);
  static TextKind KindOfScript(HostScript script);

  // ---- appending (clear the hash) ----
  /// Appends a C text's bytes without converting (a marked text's units
  /// without its mark).
  static void AppendBytes(TextString* record, const char* text);
  static void AppendChar(TextString* record, std::uint16_t character);

  // ---- conversion ----
  /// Converts the record in place; characters without an equivalent in the
  /// target script become U+2022 first.
  static void ConvertTo(TextString* record, TextKind kind);
  /// A new host text (the caller's) with the record's language and country.
  static SXText ToHostText(const TextString* record);

  // ---- search (the pattern is converted in place to the record's kind) ----
  static std::int32_t Find(const TextString* record, TextString* pattern, std::int32_t start);
  static std::int32_t FindCharFrom(const TextString* record, std::uint16_t character,
                                   std::int32_t start, bool forward);
  static std::int32_t FindChar(const TextString* record, std::uint16_t character, bool forward);

  // ---- editing (all clear the hash) ----
  static void Concat(TextString* record, std::initializer_list<const TextString*> records);
  /// Puts a C text (in the record's kind) in front.
  static void Prepend(TextString* record, const char* text);
  /// Replaces every occurrence; the pattern must not be empty.
  static void ReplaceAll(TextString* record, TextString* pattern, TextString* replacement);
  /// Replaces the characters [from, to) (clamped).
  static void ReplaceRange(TextString* record, TextString* replacement, std::int32_t from,
                           std::int32_t to);
  /// count < 0 or past the end takes the rest.
  static void Substring(TextString* destination, const TextString* source, std::int32_t start,
                        std::int32_t count);
  static void Truncate(TextString* record, std::int32_t count);
  static void DropLeadingChars(TextString* record, std::int32_t n);
  static void DeleteCharAt(TextString* record, std::int32_t index);
  static void RemoveChar(TextString* record, std::uint16_t character);
  static void TrimWhitespace(TextString* record);
  static void StripWhitespace(TextString* record);
  /// Pieces between any of the separator characters, in order.
  static TextStringVector Split(const TextString* record, TextString* separators);
  /// With n > 0 at most n pieces (the last takes the rest), padded to n.
  static TextStringVector SplitN(const TextString* record, TextString* separators, std::int32_t n);
};

/// The localized string of a key as a new kind 0 record.
TextString* LoadLocalizedTextString(StringId id);

/// Owns one record (or none); releasing wipes and frees it.
class CTextStringPtr {
 public:
  CTextStringPtr() = default;
  explicit CTextStringPtr(TextString* record) : record_(record) {}
  explicit CTextStringPtr(const char* text) { Assign(text); }
  CTextStringPtr(const CTextStringPtr& source);
  CTextStringPtr(CTextStringPtr&& source) noexcept : record_(source.release()) {}
  ~CTextStringPtr() { reset(); }

  /// Copies into the held record, or clones, or frees when the source is empty.
  CTextStringPtr& operator=(const CTextStringPtr& source);
  CTextStringPtr& operator=(CTextStringPtr&& source) noexcept;
  /// Appends the source, converting to UTF-16 when the kinds differ.
  CTextStringPtr& operator+=(const CTextStringPtr& source);

  /// Sets a C text with kind 3 (by the mark).
  void Assign(const char* text);
  /// The held bytes, or "" without a record.
  const char* CStr() const;
  void AppendCText(const char* text);
  /// The holder must hold a record.
  void AppendNumber(std::int32_t number);
  /// Holds the text of a host text and destroys the host text.
  static CTextStringPtr TakeHostText(SXText text);

  TextString* get() const { return record_; }
  TextString* operator->() const { return record_; }
  explicit operator bool() const { return record_ != nullptr; }
  TextString* release();
  void reset(TextString* record = nullptr);

 private:
  TextString* record_ = nullptr;
};

/// Borrows a record; never frees it.
class CTextStringRef {
 public:
  explicit CTextStringRef(TextString* record) : record_(record) {}
  /// Borrows a record and converts it in place to the kind (for example the
  /// text of a value that must be read in one kind).
  CTextStringRef(TextString* record, TextKind kind);
  ~CTextStringRef() { record_ = nullptr; }
  CTextStringRef(const CTextStringRef&) = default;
  CTextStringRef& operator=(const CTextStringRef&) = default;

  TextString* get() const { return record_; }
  TextString* operator->() const { return record_; }

 private:
  TextString* record_;
};

/// Orders records as map keys: the smaller kind first, then Compare.
struct CTextStringLess {
  bool operator()(const TextString* a, const TextString* b) const;
  bool operator()(const CTextStringPtr& a, const CTextStringPtr& b) const {
    return (*this)(a.get(), b.get());
  }
};

}  // namespace vidadi
