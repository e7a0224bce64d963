// TextString conversions between kinds, comparison, hashing and host texts.
#include <array>
#include <cstring>

#include "core/host/host_tables.h"
#include "core/text/c_text.h"
#include "core/text/core_tool.h"
#include "core/text/host_memory.h"
#include "core/text/text_string.h"
#include "core/text/text_string_bytes.h"

namespace vidadi {

using namespace text_bytes;

namespace {

// Starts the hash, and also stands in for a computed hash of 0, because 0 in the hash field means
// "not computed".
constexpr std::uint32_t kHashSeed = 725005;  // 0xB100D
constexpr std::uint16_t kBullet = 0x2022;
constexpr std::uint16_t kHalfwidthStray = 0xFF9B;
constexpr std::uint16_t kEuro = 0x20AC;

// One pair of the table below, searched by kind in ScriptOfKind and by script in KindOfScript.
// Each kind and each script occurs once, so the two lookups undo each other. Kind 15 has no entry
// because ScriptOfKind answers it from the host first.
struct KindScript {
  TextKind kind;
  HostScript script;
};
// The fixed-script kinds and their host scripts, in the order the inverse
// lookup tests them.
constexpr std::array<KindScript, 15> kFixedScripts = {{{static_cast<TextKind>(4), 1},
                                                       {static_cast<TextKind>(5), 0},
                                                       {static_cast<TextKind>(6), 7},
                                                       {static_cast<TextKind>(7), 4},
                                                       {static_cast<TextKind>(8), 5},
                                                       {static_cast<TextKind>(9), 29},
                                                       {static_cast<TextKind>(10), 6},
                                                       {static_cast<TextKind>(11), 35},
                                                       {static_cast<TextKind>(12), 2},
                                                       {static_cast<TextKind>(13), 25},
                                                       {static_cast<TextKind>(14), 3},
                                                       {static_cast<TextKind>(16), 36},
                                                       {static_cast<TextKind>(17), 37},
                                                       {static_cast<TextKind>(18), 38},
                                                       {static_cast<TextKind>(19), 152}}};

/// A new host block: FE FF, the bytes of a script as UTF-16BE, two 0 bytes.
char* ToUnicodeBytes(const CoreToolTable* tool, const char* bytes, std::int32_t n,
                     HostScript script, std::int32_t* count) {
  // The call without an output buffer only measures; the second call below writes. Two characters
  // such as "AB" give size 4, a block of 8 bytes and a count of 6, since the mark counts and the
  // two 0 bytes do not.
  const std::size_t size =
      tool->ScriptToUnicode(bytes, static_cast<std::size_t>(n), script, nullptr, 0);
  // Raises before anything is allocated when mark plus text exceed what a record can hold, so the
  // narrowing into count below cannot overflow.
  CheckedLength(size + 2);
  auto* block = static_cast<char*>(HostAlloc(size + 4));
  block[0] = static_cast<char>(kMarkHigh);
  block[1] = static_cast<char>(kMarkLow);
  tool->ScriptToUnicode(bytes, static_cast<std::size_t>(n), script, block + 2, size);
  block[size + 2] = 0;
  block[size + 3] = 0;
  *count = static_cast<std::int32_t>(size + 2);
  return block;
}

/// A new 0-terminated host block: UTF-16BE units in a script.
char* ToScriptBytes(const CoreToolTable* tool, const char* units, std::int32_t n, HostScript script,
                    bool* lost) {
  // Measures first, as ToUnicodeBytes does. The units must come without the mark, so callers pass
  // bytes + 2 and length - 2.
  const std::size_t size =
      tool->UnicodeToScript(units, static_cast<std::size_t>(n), script, nullptr, 0, nullptr);
  auto* block = static_cast<char*>(HostAlloc(size + 1));
  // Only this writing pass reports losses; lost may be null when the caller does not need to know.
  tool->UnicodeToScript(units, static_cast<std::size_t>(n), script, block, size, lost);
  block[size] = 0;
  return block;
}

/// Replaces the characters of [first, end) of a kind 2 record that the
/// script cannot hold by U+2022, halving the range to find them.
void ReplaceUnconvertible(const CoreToolTable* tool, TextString* record, std::int32_t first,
                          std::int32_t end, HostScript script) {
  // Also ends the call for a record without characters, where both bounds are 0.
  if (first >= end) return;
  bool lost = false;
  // A trial run with no output, made just for the lost flag. The bounds count characters, so
  // character 3 lies at byte 8, behind the two mark bytes.
  tool->UnicodeToScript(record->bytes + 2 + 2 * first, static_cast<std::size_t>(2 * (end - first)),
                        script, nullptr, 0, &lost);
  if (!lost) return;
  if (end - first == 1) {
    // Overwrites the unit in place, high byte first. The length stays the same, so the ranges
    // still to be tested keep their positions.
    record->bytes[2 + 2 * first] = static_cast<char>(kBullet >> 8);
    record->bytes[3 + 2 * first] = static_cast<char>(kBullet & 0xFF);
    return;
  }
  // With only character 2 of four unconvertible, [0, 2) returns after one trial, [2, 4) splits,
  // [2, 3) becomes the bullet and [3, 4) stays. Text that converts completely costs a single
  // trial.
  const std::int32_t middle = (first + end) / 2;
  ReplaceUnconvertible(tool, record, first, middle, script);
  ReplaceUnconvertible(tool, record, middle, end, script);
}

void ConvertViaUnicode(const CoreToolTable* tool, TextString* record, TextKind kind) {
  // Needed although ConvertTo tests this as well: for kTextFitContent the kind comes from
  // GuessKind and may be the one the record already has.
  if (record->kind == kind) return;
  TextString::ConvertTo(record, kTextUnicode);
  // ConvertTo leaves a record as it is when there is no tool, so the kind has to be checked before
  // the bytes are read as units behind a mark.
  if (!IsUTF16(record->kind) || tool == nullptr) return;
  const HostScript script = TextString::ScriptOfKind(kind);
  if (script == kScriptPDFText) {
    // Must run before ReplaceUnconvertible, which would otherwise turn a U+FF9B that PDF text
    // cannot hold into a bullet instead of the euro sign. Starts at 2 to skip the mark.
    for (std::int32_t at = 2; at < record->length; at += 2) {
      if (UnitAt(record, at) == kHalfwidthStray) {
        record->bytes[at] = static_cast<char>(kEuro >> 8);
        record->bytes[at + 1] = static_cast<char>(kEuro & 0xFF);
      }
    }
  }
  ReplaceUnconvertible(tool, record, 0, TextString::GetCharCount(record), script);
  // No lost flag is requested, because the losses have already been replaced in the record.
  const CHostBlock converted(
      ToScriptBytes(tool, record->bytes + 2, record->length - 2, script, nullptr));
  TextString::SetCText(record, converted.get(), kind);
}

void ConvertEmpty(TextString* record, TextKind kind) {
  if (EditsAsUnits(kind)) {
    StoreEmpty(record, kind, true);
  } else {
    // kTextByMark describes input and is not stored as a record's kind, so an empty record
    // converted to it becomes PDF text.
    StoreEmpty(record, kind == kTextByMark ? kTextPDF : kind, false);
  }
}

// Bob Jenkins' lookup2 mixing step.
void Mix(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c) {
  // The arithmetic relies on unsigned wraparound at 32 bits. The order of the steps and the shift
  // counts define the hash, so changing one changes the results.
  a -= b;
  a -= c;
  a ^= (c >> 13);
  b -= c;
  b -= a;
  b ^= (a << 8);
  c -= a;
  c -= b;
  c ^= (b >> 13);
  a -= b;
  a -= c;
  a ^= (c >> 12);
  b -= c;
  b -= a;
  b ^= (a << 16);
  c -= a;
  c -= b;
  c ^= (b >> 5);
  a -= b;
  a -= c;
  a ^= (c >> 3);
  b -= c;
  b -= a;
  b ^= (a << 10);
  c -= a;
  c -= b;
  c ^= (b >> 15);
}

std::uint32_t Word(const unsigned char* k) {
  // Assembles the word low byte first, whatever the machine's byte order, and needs no alignment:
  // 01 02 03 04 gives 0x04030201.
  return k[0] | (static_cast<std::uint32_t>(k[1]) << 8) | (static_cast<std::uint32_t>(k[2]) << 16) |
         (static_cast<std::uint32_t>(k[3]) << 24);
}

std::uint32_t Lookup2(const unsigned char* k, std::uint32_t length, std::uint32_t initial) {
  constexpr std::uint32_t kGoldenRatio = 0x9E3779B9;
  std::uint32_t a = kGoldenRatio;
  std::uint32_t b = kGoldenRatio;
  std::uint32_t c = initial;
  std::uint32_t left = length;
  // Takes whole blocks of 12 bytes. A length of 17 mixes one block here and leaves 5 bytes: four
  // go into a, one into b.
  for (; left >= 12; left -= 12, k += 12) {
    a += Word(k);
    b += Word(k + 4);
    c += Word(k + 8);
    Mix(a, b, c);
  }
  c += length;
  // The tail: bytes 0-3 into a, 4-7 into b, 8-10 into c above its length byte.
  for (std::uint32_t i = 0; i < left; ++i) {
    const std::uint32_t byte = k[i];
    if (i < 4) {
      a += byte << (8 * i);
    } else if (i < 8) {
      b += byte << (8 * (i - 4));
    } else {
      c += byte << (8 * (i - 7));
    }
  }
  // Runs even when no tail is left, so that the length added to c is mixed in for lengths such as
  // 0 and 12 too.
  Mix(a, b, c);
  return c;
}

template <typename CompareFn>
std::int16_t CompareRecords(const TextString* a, const TextString* b, CompareFn compare) {
  // Records of one kind compare byte for byte without a conversion, whatever that kind is.
  if (a->kind == b->kind) return static_cast<std::int16_t>(compare(a->bytes, b->bytes));
  // A null holder means the record is already kTextUnicode and its own bytes are used. Otherwise a
  // clone is converted, so neither argument changes, and the holders free the clones on return.
  CTextStringPtr left(IsUTF16(a->kind) ? nullptr : TextString::CloneAs(a, kTextUnicode));
  CTextStringPtr right(IsUTF16(b->kind) ? nullptr : TextString::CloneAs(b, kTextUnicode));
  return static_cast<std::int16_t>(
      compare(left ? left->bytes : a->bytes, right ? right->bytes : b->bytes));
}

}  // namespace

HostScript TextString::ScriptOfKind(TextKind kind) {
  if (kind == kTextHostScript || kind == kTextCurrentScriptAlt) {
    // Asked anew on each call because the host's encoding is not cached here; without the model
    // table the answer is 0.
    return gHost.pdModel ? gHost.pdModel->HostEncoding() : 0;
  }
  for (const auto& entry : kFixedScripts) {
    if (entry.kind == kind) return entry.script;
  }
  // Besides kTextPDF, every kind missing from the table ends here, the UTF-16 kinds included.
  return kScriptPDFText;
}

TextKind TextString::KindOfScript(HostScript script) {
  if (script == kScriptPDFText) return kTextPDF;
  // Script 0 finds kind 5 here, not kTextHostScript; only scripts missing from the table fall
  // through to kTextHostScript.
  for (const auto& entry : kFixedScripts) {
    if (entry.script == script) return entry.kind;
  }
  return kTextHostScript;
}

void TextString::ConvertTo(TextString* record, TextKind kind) {
  if (record->kind == kind) return;
  record->hash = 0;
  // Handled before the tool is fetched, so empty records change kind even when there is no tool.
  if (IsEmpty(record)) {
    ConvertEmpty(record, kind);
    return;
  }
  const CoreToolTable* tool = TextCoreTool();
  switch (kind) {
    case kTextUnicode: {
      if (tool == nullptr) return;
      std::int32_t count = 0;
      const CHostBlock unicode(
          ToUnicodeBytes(tool, record->bytes, record->length, ScriptOfKind(record->kind), &count));
      // count includes the mark, as the length of a kTextUnicode record must.
      SetBytes(record, unicode.get(), kTextUnicode, count);
      return;
    }
    case kTextByMark: {
      if (record->kind == kTextPDF) return;
      if (tool == nullptr) {
        // Without the tool a single-byte record keeps its bytes and only its kind changes; a
        // UTF-16 record stays as it is.
        if (!IsUTF16(record->kind)) record->kind = kTextPDF;
        return;
      }
      // Goes to UTF-16 first and then tries PDF text, so the record ends as kTextPDF only if
      // nothing is lost.
      ConvertTo(record, kTextUnicode);
      if (!IsUTF16(record->kind)) return;
      bool lost = false;
      const CHostBlock single(
          ToScriptBytes(tool, record->bytes + 2, record->length - 2, kScriptPDFText, &lost));
      // After a loss the single-byte form is dropped and the record stays kTextUnicode. "é" fits
      // and becomes one byte, while a Cyrillic letter keeps the whole text in UTF-16.
      if (!lost)
        SetBytes(record, single.get(), kTextPDF,
                 static_cast<std::int32_t>(std::strlen(single.get())));
      return;
    }
    case kTextFitContent:
      ConvertViaUnicode(tool, record, GuessKind(record));
      return;
    default:
      ConvertViaUnicode(tool, record, kind);
  }
}

TextKind TextString::GuessKind(const TextString* record) {
  if (record->kind == kTextPDF) {
    // The recursion goes one level deep, since the clone is kTextUnicode by then. If it could not
    // be converted, the answer is kTextHostScript.
    CTextStringPtr clone(CloneAs(record, kTextUnicode));
    return IsUTF16(clone->kind) ? GuessKind(clone.get()) : kTextHostScript;
  }
  // Other single-byte kinds already name their script, so they count as fitting.
  if (!IsUTF16(record->kind)) return record->kind;
  const CoreToolTable* tool = TextCoreTool();
  if (tool == nullptr) return kTextHostScript;
  return KindOfScript(
      tool->ScriptOfUnicode(record->bytes + 2, static_cast<std::size_t>(record->length - 2)));
}

HostScript TextString::ClassifyUnicode(TextString* record) {
  ConvertTo(record, kTextByMark);
  // 0 is also a script code in kFixedScripts, so a caller that must tell PDF text from that script
  // has to look at the record's kind afterwards.
  if (record->kind == kTextPDF) return 0;
  const CoreToolTable* tool = TextCoreTool();
  if (tool == nullptr || !IsUTF16(record->kind)) return 0;
  return tool->ScriptOfUnicode(record->bytes + 2, static_cast<std::size_t>(record->length - 2));
}

std::uint16_t TextString::GetCharAt(const TextString* record, std::int32_t index) {
  if (index < 0) return 0;
  if (IsUTF16(record->kind)) {
    const std::int32_t at = 2 * index + 2;
    // An index just past the end reads the two 0 bytes behind the text and so gives 0: with length
    // 6, index 2 lands on byte 6.
    return at <= record->length ? UnitAt(record, at) : 0;
  }
  if (index >= record->length) return 0;
  const char byte = record->bytes[index];
  // Bytes below 0x80 are returned directly and need no tool.
  if (static_cast<unsigned char>(byte) < 0x80) return static_cast<unsigned char>(byte);
  const CoreToolTable* tool = TextCoreTool();
  if (tool == nullptr) return static_cast<unsigned char>(byte);
  // Zeroed so that a conversion that writes nothing yields 0. The unit arrives big-endian: 20 22
  // is put together as 0x2022.
  char unit[4] = {};
  tool->ScriptToUnicode(&byte, 1, kScriptPDFText, unit, sizeof unit);
  return static_cast<std::uint16_t>((static_cast<unsigned char>(unit[0]) << 8) |
                                    static_cast<unsigned char>(unit[1]));
}

std::uint32_t TextString::Hash(TextString* record) {
  if (record->hash == 0) {
    // Covers the bytes with any mark, but not the kind. "A" hashes 41 as PDF text and FE FF 00 41
    // as UTF-16, so records that Compare finds equal across kinds can have different hashes.
    const std::uint32_t hash = Lookup2(reinterpret_cast<const unsigned char*>(record->bytes),
                                       static_cast<std::uint32_t>(record->length), kHashSeed);
    record->hash = hash == 0 ? kHashSeed : hash;
  }
  return record->hash;
}

std::int16_t TextString::Compare(const TextString* a, const TextString* b) {
  return CompareRecords(a, b, CompareText);
}

std::int16_t TextString::CompareNoCase(const TextString* a, const TextString* b) {
  return CompareRecords(a, b, CompareTextNoCase);
}

SXText TextString::ToHostText(const TextString* record) {
  const SXExtraTable* texts = gHost.sxExtra.table;
  // A null record gives an empty text and returns before the language and country are read.
  if (record == nullptr) return texts->NewText();
  SXText text = nullptr;
  if (IsEmpty(record)) {
    text = texts->NewText();
  } else if (record->kind == kTextHostScript) {
    text = texts->TextFromSizedScriptBytes(record->bytes, static_cast<std::size_t>(record->length),
                                           gHost.verdView->CurrentScript());
  } else if (record->kind == kTextPDF || EditsAsUnits(record->kind)) {
    // The bytes go over with their mark, if any, and with an explicit length.
    text = texts->TextFromSizedString(record->bytes, static_cast<std::size_t>(record->length));
  } else {
    // Fixed-script kinds pass through a UTF-16 clone, which leaves the const record untouched and
    // is freed at the end of the branch.
    CTextStringPtr unicode(CloneAs(record, kTextUnicode));
    text = texts->TextFromSizedString(unicode->bytes, static_cast<std::size_t>(unicode->length));
  }
  // Set for empty records as well, so a language or country survives without text.
  texts->SetTextLanguage(text, record->language);
  texts->SetTextCountry(text, record->country);
  return text;
}

}  // namespace vidadi
