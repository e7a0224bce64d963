#pragma once
// The single-byte encodings that form fonts are given: PDFDocEncoding for
// the standard Latin fonts and four Windows code pages for system fonts.

#include <cstdint>
#include <string>
#include <vector>

#include "verd_types.h"

namespace vidadi {

/// Two byte codes bounding a codespace range.
struct CodeRange {
  std::uint8_t first;
  std::uint8_t last;
};

/// A maximal run of codes whose Unicode values rise with them.
struct UnicodeRange {
  std::uint16_t firstCode;
  std::uint16_t lastCode;
  std::uint16_t firstUnicode;
};

struct CodePageRow {
  const char* name;          // "WinCP1251"
  const char* baseEncoding;  // null for none
  std::int32_t codePage;     // the Windows code page, 0 for none
  /// Each element a code (digits) or the glyph name of the next code.
  std::vector<std::string> differences;
  std::vector<CodeRange> codespace;
};

/// The row of an interned name, or null.
const CodePageRow* FindCodePage(SXAtom name);

/// The Unicode ranges of a row over codes 0x20 to 0xFF, from the host's
/// code-page table with the adjustments form fonts rely on; empty for a row
/// without a code page.
std::vector<UnicodeRange> UnicodeRangesOf(const CodePageRow& row);

/// The Unicode value of each code 0-255 that the row maps (0 none).
std::vector<std::uint16_t> UnicodesOf(const CodePageRow& row);

}  // namespace vidadi
