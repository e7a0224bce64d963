#include "core/text/text_string.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/c_text.h"
#include "core/text/host_memory.h"
#include "core/text/string_resources.h"
#include "core/text/text_format.h"
#include "core/text/text_string_bytes.h"

namespace vidadi {

using namespace text_bytes;

namespace {

constexpr std::int32_t kCapacityStep = 32;
constexpr std::int32_t kShrinkAbove = 128;
constexpr std::size_t kFormatBufferSize = 4097;
constexpr std::size_t kLocalizedBufferSize = 1026;
constexpr char16_t kEscapeUnit = 0x001B;

bool IsLetter(unsigned c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

/// Kinds 2 and 3 by the mark; other kinds as given.
TextKind ByMark(TextKind kind, bool marked) {
  if (kind != kTextUnicode && kind != kTextByMark) return kind;
  return marked ? kTextUnicode : kTextPDF;
}

}  // namespace

namespace text_bytes {

std::int32_t CheckedLength(std::int64_t n) {
  // Room for the terminators and the rounding comes on top.
  if (n >= 0 && n <= kMostTextBytes - kCapacityStep) return static_cast<std::int32_t>(n);
  char detail[160];
  std::snprintf(detail, sizeof detail,
                "a text of %lld bytes is larger than a text may be (%lld bytes)",
                static_cast<long long>(n), static_cast<long long>(kMostTextBytes - kCapacityStep));
  RaiseHostError(kErrNoMemory, detail);
}

TextString* NewRecord() { return static_cast<TextString*>(HostCalloc(1, sizeof(TextString))); }

void Store(TextString* record, const void* bytes, std::int32_t n, TextKind kind) {
  TextString::EnsureCapacity(record, std::int64_t{n} + 4);
  MoveBytes(record->bytes, bytes, static_cast<std::size_t>(n));
  record->bytes[n] = 0;
  record->bytes[n + 1] = 0;
  record->length = n;
  record->kind = kind;
  record->hash = 0;
}

void StoreEmpty(TextString* record, TextKind kind, bool markUnitKinds) {
  static constexpr char kEmptyUnicode[] = "\xFE\xFF";
  if (markUnitKinds && EditsAsUnits(kind)) {
    Store(record, kEmptyUnicode, 2, kind);
  } else {
    Store(record, "", 0, kind);
  }
}

std::uint16_t RawCharAt(const TextString* record, std::int32_t index) {
  return IsUTF16(record->kind) ? UnitAt(record, 2 * index + 2) : Byte(record, index);
}

void TakeOver(TextString* record, TextString* other) {
  HostFree(record->bytes);
  // A shallow copy on purpose: `other` gives up its buffer.
  std::memcpy(static_cast<void*>(record), static_cast<const void*>(other), sizeof(TextString));
  HostFree(other);
}

}  // namespace text_bytes

TextString& TextString::operator=(const TextString& source) {
  if (this == &source) return *this;
  SetBytes(this, source.bytes, source.kind, source.length);
  hash = source.hash;
  language = source.language;
  country = source.country;
  return *this;
}

void TextString::EnsureCapacity(TextString* record, std::int64_t n) {
  if (n < 0) RaiseHostError(kErrBadIndex, "a negative text length");
  // In 64 bits and against the limit first: doubling a 32-bit capacity
  // towards a larger request would wrap and never end.
  const std::int64_t rounded = CheckedLength(n) / kCapacityStep * kCapacityStep + kCapacityStep;
  if (rounded > record->capacity) {
    if (record->bytes == nullptr) {
      record->bytes = static_cast<char*>(HostCalloc(static_cast<std::size_t>(rounded), 1));
      record->capacity = static_cast<std::int32_t>(rounded);
      return;
    }
    std::int64_t grown = std::max<std::int64_t>(record->capacity, kCapacityStep);
    while (grown < rounded) grown *= 2;
    grown = std::min(grown, kMostTextBytes);
    record->bytes = static_cast<char*>(HostRealloc(record->bytes, static_cast<std::size_t>(grown)));
    record->capacity = static_cast<std::int32_t>(grown);
  } else if (rounded <= record->capacity / 2 && record->capacity > kShrinkAbove) {
    record->bytes =
        static_cast<char*>(HostRealloc(record->bytes, static_cast<std::size_t>(rounded)));
    record->capacity = static_cast<std::int32_t>(rounded);
  }
}

TextString* TextString::Create(const char* text, TextKind kind) {
  CTextStringPtr record(NewRecord());
  if (text == nullptr) {
    StoreEmpty(record.get(), kind == kTextByMark ? kTextPDF : kind, true);
  } else {
    const std::int32_t n = CheckedLength(GetTextByteLength(text));
    Store(record.get(), text, n, ByMark(kind, IsMarkedText(text)));
    ExtractLanguage(record.get());
  }
  return record.release();
}

TextString* TextString::NewWithLength(std::int32_t n, TextKind kind) {
  CTextStringPtr record(NewRecord());
  EnsureCapacity(record.get(), std::int64_t{n} + 4);
  record->kind = kind;
  record->length = n;
  std::int32_t at = 0;
  if (IsUTF16(kind)) {
    record->bytes[at++] = static_cast<char>(kMarkHigh);
    record->bytes[at++] = static_cast<char>(kMarkLow);
  }
  record->bytes[at] = 0;
  record->bytes[at + 1] = 0;
  return record.release();
}

TextString* TextString::Clone(const TextString* record) {
  CTextStringPtr clone(NewRecord());
  *clone.get() = *record;
  return clone.release();
}

TextString* TextString::CloneAs(const TextString* record, TextKind kind) {
  if (record == nullptr) return nullptr;
  CTextStringPtr clone(Clone(record));
  ConvertTo(clone.get(), kind);
  clone->language = record->language;
  clone->country = record->country;
  return clone.release();
}

TextString* TextString::FromHostText(SXText text) {
  if (text == nullptr) return Create(nullptr, kTextPDF);
  std::size_t count = 0;
  const CHostBlock bytes(gHost.sxExtra->TextPDFBytes(text, &count));
  CTextStringPtr record(NewRecord());
  SetBytes(record.get(), bytes.get(), kTextByMark, CheckedLength(count));
  return record.release();
}

TextString* TextString::FromUnicode(const char16_t* units, std::int32_t byteCount) {
  CTextStringPtr record(NewRecord());
  if (byteCount == 0) {
    StoreEmpty(record.get(), kTextUnicode, true);
  } else {
    SetUnicode(record.get(), units, byteCount);
  }
  return record.release();
}

TextString* TextString::FromUnicodeZ(const char16_t* units) {
  std::int32_t count = 0;
  while (units[count] != 0) ++count;
  return FromUnicode(units, count * 2);
}

TextString* TextString::Destroy(TextString* record) {
  if (record != nullptr) {
    HostFree(record->bytes);
    HostFree(record);
  }
  return nullptr;
}

void TextString::WipeAndDestroy(TextString** record) {
  if (record == nullptr || *record == nullptr) return;
  TextString* doomed = *record;
  if (doomed->bytes != nullptr)
    std::memset(doomed->bytes, 0, static_cast<std::size_t>(doomed->capacity));
  HostFree(doomed->bytes);
  std::memset(static_cast<void*>(doomed), 0, sizeof(TextString));
  HostFree(doomed);
  *record = nullptr;
}

void TextString::SetCText(TextString* record, const char* text, TextKind kind) {
  const TextKind resulting = ByMark(kind, text == nullptr || IsMarkedText(text));
  if (text == nullptr) {
    StoreEmpty(record, resulting, true);
  } else {
    Store(record, text, CheckedLength(GetTextByteLength(text)), resulting);
  }
  ExtractLanguage(record);
}

void TextString::SetBytes(TextString* record, const void* bytes, TextKind kind, std::int32_t n) {
  if (bytes == nullptr || n <= 0) {
    StoreEmpty(record, kind == kTextByMark ? kTextPDF : kind, true);
    return;
  }
  const auto* raw = static_cast<const unsigned char*>(bytes);
  const bool marked = n > 1 && raw[0] == kMarkHigh && raw[1] == kMarkLow;
  Store(record, bytes, n, ByMark(kind, marked));
  ExtractLanguage(record);
}

void TextString::SetUnicode(TextString* record, const char16_t* units, std::int32_t byteCount) {
  if (byteCount == 0) {
    while (units[byteCount / 2] != 0) byteCount += 2;
  }
  const std::int32_t count = byteCount / 2;
  EnsureCapacity(record, std::int64_t{count} * 2 + 4);
  char* out = record->bytes;
  out[0] = static_cast<char>(kMarkHigh);
  out[1] = static_cast<char>(kMarkLow);
  for (std::int32_t i = 0; i < count; ++i) {
    out[2 + 2 * i] = static_cast<char>(units[i] >> 8);
    out[3 + 2 * i] = static_cast<char>(units[i] & 0xFF);
  }
  out[2 + 2 * count] = 0;
  out[3 + 2 * count] = 0;
  record->kind = kTextUnicode;
  record->length = 2 * count + 2;
  record->hash = 0;
  ExtractLanguage(record);
}

void TextString::SetFromLocalizedString(TextString* record, StringId id) {
  char buffer[kLocalizedBufferSize];
  CopyLocalizedString(id, buffer, sizeof buffer);
  SetCText(record, buffer, kTextHostScript);
}

void TextString::Format(TextString* record, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  FormatV(record, format, arguments);
  va_end(arguments);
}

void TextString::FormatV(TextString* record, const char* format, va_list arguments) {
  char buffer[kFormatBufferSize];
  FormatIntoBufferV(buffer, sizeof buffer, format, arguments);
  SetCText(record, buffer, record->kind);
}

void TextString::SetLength(TextString* record, std::int32_t n, bool zero) {
  EnsureCapacity(record, std::int64_t{n} + 2);
  if (zero) std::memset(record->bytes, 0, static_cast<std::size_t>(n) + 2);
  record->bytes[n] = 0;
  record->bytes[n + 1] = 0;
  record->length = n;
  record->hash = 0;
}

void TextString::ExtractLanguage(TextString* record) {
  if (!IsUTF16(record->kind) || record->length < 4 || UnitAt(record, 2) != kEscapeUnit) return;
  std::int32_t at = 4;
  std::uint16_t language = 0;
  std::uint16_t country = 0;
  const auto letters = [&](std::int32_t i) {
    return i + 2 <= record->length && IsLetter(Byte(record, i)) && IsLetter(Byte(record, i + 1));
  };
  if (letters(at)) {
    language = UnitAt(record, at);
    at += 2;
    if (letters(at)) {
      country = UnitAt(record, at);
      at += 2;
    }
  }
  if (at + 2 <= record->length && UnitAt(record, at) == kEscapeUnit) at += 2;
  MoveBytes(record->bytes + 2, record->bytes + at,
            static_cast<std::size_t>(record->length - at + 2));
  record->length -= at - 2;
  record->language = language;
  record->country = country;
  record->hash = 0;
}

bool TextString::IsEmpty(const TextString* record) {
  return IsUTF16(record->kind) ? record->length < 3 : record->length == 0;
}

std::int32_t TextString::GetCharCount(const TextString* record) {
  return IsUTF16(record->kind) ? (record->length - 2) / 2 : record->length;
}

void TextString::AppendBytes(TextString* record, const char* text) {
  if (text == nullptr) return;
  const bool marked = IsMarkedText(text);
  if (marked ? GetTextByteLength(text) <= 2 : text[0] == 0) return;
  if (marked && !EditsAsUnits(record->kind)) {
    // Units cannot go into single-byte text as they are: widen the record.
    ConvertTo(record, kTextUnicode);
  } else if (!marked && IsUTF16(record->kind)) {
    // Single bytes cannot go behind units: widen the text first.
    CTextStringPtr widened(Create(text, kTextPDF));
    ConvertTo(widened.get(), kTextUnicode);
    if (IsUTF16(widened->kind)) {
      AppendBytes(record, widened->bytes);
      return;
    }
  }
  const std::int32_t whole = CheckedLength(GetTextByteLength(text));
  const std::int32_t skip = marked ? 2 : 0;
  const std::int32_t added = whole - skip;
  if (added <= 0) return;
  EnsureCapacity(record, std::int64_t{record->length} + added + 2);
  std::memcpy(record->bytes + record->length, text + skip, static_cast<std::size_t>(added));
  record->length += added;
  record->bytes[record->length] = 0;
  record->bytes[record->length + 1] = 0;
  record->hash = 0;
}

void TextString::AppendChar(TextString* record, std::uint16_t character) {
  if (EditsAsUnits(record->kind)) {
    EnsureCapacity(record, std::int64_t{record->length} + 4);
    record->bytes[record->length] = static_cast<char>(character >> 8);
    record->bytes[record->length + 1] = static_cast<char>(character & 0xFF);
    record->length += 2;
  } else {
    EnsureCapacity(record, std::int64_t{record->length} + 2);
    record->bytes[record->length] = static_cast<char>(character & 0xFF);
    record->length += 1;
  }
  record->bytes[record->length] = 0;
  record->bytes[record->length + 1] = 0;
  record->hash = 0;
}

TextString* LoadLocalizedTextString(StringId id) {
  CTextStringPtr record(TextString::Create(nullptr, kTextHostScript));
  TextString::SetFromLocalizedString(record.get(), id);
  return record.release();
}

}  // namespace vidadi
