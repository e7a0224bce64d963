#pragma once
// Internal helpers of the TextString operations: raw storage and characters.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/text/text_string.h"

namespace vidadi::text_bytes {

inline constexpr unsigned char kMarkHigh = 0xFE;
inline constexpr unsigned char kMarkLow = 0xFF;

inline bool IsUTF16(TextKind kind) { return kind == kTextUnicode; }
/// Kinds whose characters are edited as 16-bit units.
inline bool EditsAsUnits(TextKind kind) { return kind == kTextUnicode || kind == kTextUnicodeAlt; }
inline unsigned Byte(const TextString* record, std::int32_t i) {
  return static_cast<unsigned char>(record->bytes[i]);
}
inline std::uint16_t UnitAt(const TextString* record, std::int32_t byteIndex) {
  return static_cast<std::uint16_t>((Byte(record, byteIndex) << 8) | Byte(record, byteIndex + 1));
}

/// The most bytes a record's buffer may take: its fields count in 32 bits.
inline constexpr std::int64_t kMostTextBytes = 0x7FFFFF00;

/// A byte count as a record's length; raises kErrNoMemory, naming the
/// limit, for one a record cannot hold.
std::int32_t CheckedLength(std::int64_t n);
inline std::int32_t CheckedLength(std::size_t n) {
  return CheckedLength(static_cast<std::int64_t>(std::min<std::size_t>(n, kMostTextBytes + 1)));
}

/// A new zero-filled record (no buffer yet).
TextString* NewRecord();
/// Stores n bytes, two 0 bytes behind them, the kind; clears the hash.
void Store(TextString* record, const void* bytes, std::int32_t n, TextKind kind);
/// The empty form of a kind: FE FF 00 00 for the UTF-16 kinds when
/// `markUnitKinds`, else two 0 bytes.
void StoreEmpty(TextString* record, TextKind kind, bool markUnitKinds);
/// The raw character at a character index (unit for kind 2, else the byte).
std::uint16_t RawCharAt(const TextString* record, std::int32_t index);
/// Replaces a record's fields with another's, freeing the old buffer and
/// the other record.
void TakeOver(TextString* record, TextString* other);

}  // namespace vidadi::text_bytes
