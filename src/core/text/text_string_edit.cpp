// TextString editing and search.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/text/c_text.h"
#include "core/text/c_text_whitespace.h"
#include "core/text/host_memory.h"
#include "core/text/text_string.h"
#include "core/text/text_string_bytes.h"

namespace vidadi {

using namespace text_bytes;

namespace {

/// Where characters start and how wide they are.
struct Layout {
  // For UTF-16 kinds the characters start after the two-byte mark, so character i lies at byte 2 +
  // 2 * i; character 3 is at byte 8. For other kinds the index is the byte position.
  std::int32_t offset;
  std::int32_t unit;
};
Layout LayoutOf(const TextString* record) {
  return IsUTF16(record->kind) ? Layout{2, 2} : Layout{0, 1};
}

/// The bytes of a text without its mark.
std::string_view Body(const TextString* record) {
  // The mark is looked for in the bytes, not derived from the kind. The view points into the
  // record, so it must not outlive a change of its bytes.
  const std::int32_t skip = IsMarkedText(record->bytes) ? 2 : 0;
  return {record->bytes + skip, static_cast<std::size_t>(record->length - skip)};
}

}  // namespace

// Answers a character index, or -1. The pattern itself is converted to the record's kind, so that
// equal text has equal bytes for memcmp; the caller's pattern stays converted afterwards. An empty
// pattern is not found anywhere.
std::int32_t TextString::Find(const TextString* record, TextString* pattern, std::int32_t start) {
  if (pattern == nullptr) return -1;
  ConvertTo(pattern, record->kind);
  const std::int32_t count = GetCharCount(record);
  if (IsEmpty(pattern) || start < 0 || start >= count) return -1;
  const Layout layout = LayoutOf(record);
  const std::string_view needle = Body(pattern);
  for (std::int32_t i = start; i < count; ++i) {
    const std::int32_t at = layout.offset + i * layout.unit;
    // Later positions leave even less room, so the search can end here.
    if (at + static_cast<std::int32_t>(needle.size()) > record->length) return -1;
    if (std::memcmp(record->bytes + at, needle.data(), needle.size()) == 0) return i;
  }
  return -1;
}

// A start outside the text is pulled to the nearer end in the direction of the search: forward
// from -5 begins at 0, backward from 99 in a text of four begins at 3. In an empty text neither
// loop runs.
std::int32_t TextString::FindCharFrom(const TextString* record, std::uint16_t character,
                                      std::int32_t start, bool forward) {
  const std::int32_t count = GetCharCount(record);
  if (forward) {
    for (std::int32_t i = std::max(start, 0); i < count; ++i) {
      if (RawCharAt(record, i) == character) return i;
    }
  } else {
    for (std::int32_t i = std::min(start, count - 1); i >= 0; --i) {
      if (RawCharAt(record, i) == character) return i;
    }
  }
  return -1;
}

std::int32_t TextString::FindChar(const TextString* record, std::uint16_t character, bool forward) {
  return FindCharFrom(record, character, forward ? 0 : GetCharCount(record) - 1, forward);
}

// A null entry ends the list, while an empty text is passed over. Each text is appended from a
// converted clone, so the operands keep their kind and the record may be in the list itself.
void TextString::Concat(TextString* record, std::initializer_list<const TextString*> records) {
  for (const TextString* next : records) {
    if (next == nullptr) break;
    if (next->length == 0) continue;
    CTextStringPtr converted(CloneAs(next, record->kind));
    AppendBytes(record, converted->bytes);
  }
}

void TextString::Prepend(TextString* record, const char* text) {
  if (text == nullptr || text[0] == 0) return;
  CTextStringPtr joined(Create(text, record->kind));
  AppendBytes(joined.get(), record->bytes);
  *record = *joined.get();
}

// Builds the result in one pass from left to right, so inserted text is not searched again and
// matches do not overlap: replacing "aa" by "b" in "aaa" gives "ba". Both pattern and replacement
// are converted in place.
void TextString::ReplaceAll(TextString* record, TextString* pattern, TextString* replacement) {
  ConvertTo(pattern, record->kind);
  ConvertTo(replacement, record->kind);
  const std::string_view needle = Body(pattern);
  if (needle.empty()) return;  // nothing to find: the text stays
  CTextStringPtr result(Create(nullptr, record->kind));
  const bool units = EditsAsUnits(record->kind);
  const std::int32_t step = units ? 2 : 1;
  // Starting past the mark and stepping by two keeps a UTF-16 match from beginning in the middle
  // of a unit.
  for (std::int32_t at = units ? 2 : 0; at < record->length;) {
    if (at + static_cast<std::int32_t>(needle.size()) <= record->length &&
        std::memcmp(record->bytes + at, needle.data(), needle.size()) == 0) {
      AppendBytes(result.get(), replacement->bytes);
      at += static_cast<std::int32_t>(needle.size());
    } else {
      AppendChar(result.get(), units ? UnitAt(record, at) : Byte(record, at));
      at += step;
    }
  }
  // The holder gives the record up here, so that it does not destroy what TakeOver receives.
  TakeOver(record, result.release());
}

// Replaces the characters from `from` up to but not including `to`. In the 8-bit text "abcdef", 2
// to 4 with "XYZ" has before 2, afterStart 4, after 2 and total 7, giving "abXYZef".
void TextString::ReplaceRange(TextString* record, TextString* replacement, std::int32_t from,
                              std::int32_t to) {
  ConvertTo(replacement, record->kind);
  const std::int32_t count = GetCharCount(record);
  from = std::clamp(from, 0, count);
  // Clamped after `from`, so a reversed range becomes an insertion at `from`, and the lower bound
  // cannot exceed count.
  to = std::clamp(to, from, count);
  const Layout layout = LayoutOf(record);
  const std::string_view inserted = Body(replacement);
  const std::int32_t before = from * layout.unit;
  const std::int32_t afterStart = layout.offset + to * layout.unit;
  const std::int32_t after = record->length - afterStart;
  // Summed in 64 bits, so the sum is checked before it is narrowed to a 32-bit length. The total
  // includes the mark but not the two closing zero bytes.
  const std::int32_t total =
      CheckedLength(std::int64_t{layout.offset} + before + CheckedLength(inserted.size()) + after);
  CTextStringPtr result(NewWithLength(total, record->kind));
  char* out = result->bytes + layout.offset;
  std::memcpy(out, record->bytes + layout.offset, static_cast<std::size_t>(before));
  std::memcpy(out + before, inserted.data(), inserted.size());
  std::memcpy(out + before + inserted.size(), record->bytes + afterStart,
              static_cast<std::size_t>(after));
  result->bytes[total] = 0;
  result->bytes[total + 1] = 0;
  TakeOver(record, result.release());
}

// A negative count, or one past the end, takes the rest of the source; a start past the end stores
// an empty text of the source's kind.
void TextString::Substring(TextString* destination, const TextString* source, std::int32_t start,
                           std::int32_t count) {
  const Layout layout = LayoutOf(source);
  const std::int32_t available = GetCharCount(source);
  start = std::max(start, 0);
  if (start >= available) {
    StoreEmpty(destination, source->kind, true);
    return;
  }
  if (count < 0 || count > available - start) count = available - start;
  // The characters are gathered in a separate string first, so destination and source may be the
  // same record.
  std::string bytes;
  if (IsUTF16(source->kind)) bytes = "\xFE\xFF";
  bytes.append(source->bytes + layout.offset + start * layout.unit,
               static_cast<std::size_t>(count * layout.unit));
  Store(destination, bytes.data(), CheckedLength(bytes.size()), source->kind);
}

// Shortens in place and does nothing when the text is already short enough. With five UTF-16 units
// the length is 12; a count of 3 makes it 8, mark included.
void TextString::Truncate(TextString* record, std::int32_t count) {
  count = std::max(count, 0);
  if (EditsAsUnits(record->kind)) {
    if (2 * count >= record->length - 2) return;
    record->length = 2 * count + 2;
  } else {
    if (count >= record->length) return;
    record->length = count;
  }
  record->bytes[record->length] = 0;
  record->bytes[record->length + 1] = 0;
  record->hash = 0;
}

void TextString::DropLeadingChars(TextString* record, std::int32_t n) {
  if (n <= 0) return;
  if (n >= GetCharCount(record)) {
    StoreEmpty(record, record->kind, true);
    return;
  }
  const Layout layout = LayoutOf(record);
  const std::int32_t dropped = n * layout.unit;
  // The two extra bytes carry the closing zeros along. Dropping 2 of five UTF-16 units moves 12 -
  // 2 - 4 + 2 = 8 bytes: three units and the end.
  MoveBytes(record->bytes + layout.offset, record->bytes + layout.offset + dropped,
            static_cast<std::size_t>(record->length - layout.offset - dropped + 2));
  record->length -= dropped;
  record->hash = 0;
}

void TextString::DeleteCharAt(TextString* record, std::int32_t index) {
  if (index < 0 || index >= GetCharCount(record)) return;
  CTextStringPtr tail(Create(nullptr, record->kind));
  // The tail has to be copied before Truncate, which writes its zeros over it. Deleting index 1 of
  // "abcd" saves "cd", cuts to "a" and joins them to "acd".
  Substring(tail.get(), record, index + 1, -1);
  Truncate(record, index);
  AppendBytes(record, tail->bytes);
  record->hash = 0;
}

void TextString::RemoveChar(TextString* record, std::uint16_t character) {
  const Layout layout = LayoutOf(record);
  // Characters that stay are packed towards the front, behind the mark. `kept` cannot overtake
  // `at`, so nothing unread is overwritten; until the first removal both are equal, which memmove
  // allows.
  std::int32_t kept = layout.offset;
  for (std::int32_t at = layout.offset; at < record->length; at += layout.unit) {
    const std::uint16_t current = layout.unit == 2 ? UnitAt(record, at) : Byte(record, at);
    if (current == character) continue;
    std::memmove(record->bytes + kept, record->bytes + at, static_cast<std::size_t>(layout.unit));
    kept += layout.unit;
  }
  record->length = kept;
  record->bytes[kept] = 0;
  record->bytes[kept + 1] = 0;
  record->hash = 0;
}

void TextString::TrimWhitespace(TextString* record) {
  TrimWhitespaceInCText(record->bytes);
  // The helper gets just the bytes, so the record's length has to be measured again and its hash
  // cleared.
  record->length = static_cast<std::int32_t>(GetTextByteLength(record->bytes));
  record->hash = 0;
}

void TextString::StripWhitespace(TextString* record) {
  RemoveWhitespaceInCText(record->bytes);
  record->length = static_cast<std::int32_t>(GetTextByteLength(record->bytes));
  record->hash = 0;
}

TextStringVector TextString::Split(const TextString* record, TextString* separators) {
  return SplitN(record, separators, 0);
}

// With n above 0, the nth piece takes the rest, separators included: "a,b,c" at "," with n = 2
// gives "a" and "b,c". With n = 0 there is no limit. The separators are converted in place to the
// record's kind.
TextStringVector TextString::SplitN(const TextString* record, TextString* separators,
                                    std::int32_t n) {
  ConvertTo(separators, record->kind);
  const std::int32_t separatorCount = GetCharCount(separators);
  TextStringVector pieces;
  CTextStringPtr piece;
  std::int32_t remaining = n;
  const std::int32_t count = GetCharCount(record);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::uint16_t character = RawCharAt(record, i);
    const bool lastPiece = n != 0 && remaining <= 1;
    if (lastPiece || FindChar(separators, character, true) < 0) {
      if (!piece) piece.reset(Create(nullptr, record->kind));
      AppendChar(piece.get(), character);
      continue;
    }
    // No piece is open when a separator comes first or follows another, so an empty one is made to
    // keep its place.
    if (!piece) piece.reset(Create(nullptr, record->kind));
    pieces.push_back(std::move(piece));
    piece.reset();
    i += separatorCount - 1;
    if (n != 0) --remaining;
  }
  // Without a limit, a text ending in its separator gets no empty last piece: "a," gives just "a".
  if (piece) {
    pieces.push_back(std::move(piece));
    if (n != 0) --remaining;
  }
  // Fills up with empty texts, so a caller passing a positive n can index n pieces even when the
  // text is empty.
  while (n != 0 && static_cast<std::int32_t>(pieces.size()) < n) {
    CTextStringPtr empty(Create(nullptr, kTextHostScript));
    ConvertTo(empty.get(), record->kind);
    pieces.push_back(std::move(empty));
  }
  return pieces;
}

}  // namespace vidadi
