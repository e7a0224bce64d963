#pragma once
// Texts of the CMaps that fonts carry: ToUnicode maps and the Unicode
// encoding of CID fonts.

#include <cstdint>
#include <string>
#include <vector>

namespace verdant {

/// One code and what it maps to (a Unicode value or a glyph).
struct CodeMapping {
  std::uint32_t code;
  std::uint32_t value;
};

/// A ToUnicode CMap of one-byte codes (mappings with value 0 left out).
std::string SingleByteToUnicode(const std::string& name, const std::vector<CodeMapping>& map);

/// A ToUnicode CMap of two-byte codes that are UTF-16 units themselves.
std::string IdentityUnicodeToUnicode(const std::string& name,
                                     const std::vector<std::uint32_t>& codes);

/// A CMap from two-byte UTF-16 units to CIDs, sorted by code.
std::string UnicodeToCidCMap(const std::string& name, const std::vector<CodeMapping>& map);

}  // namespace verdant
