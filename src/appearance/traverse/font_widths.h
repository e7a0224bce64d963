#pragma once
// Glyph advances of a document font, read from its dictionary, for
// measuring text encoded in the font's codes.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "verd_fixed.h"
#include "verd_types.h"

namespace vidadi {

class FontWidths {
 public:
  /// The widths of a font dictionary; null when it carries none (a standard
  /// font named only by its base font, say).
  static std::unique_ptr<FontWidths> ForFont(ZilObj font);

  /// The advance of encoded codes in em (1.0 = the font size).
  Fixed Measure(std::string_view codes) const;

 private:
  /// Advances in thousandths of an em.
  std::int32_t SimpleWidth(std::uint8_t code) const;
  std::int32_t CidWidth(std::uint32_t cid) const;
  std::uint32_t CidOfCode(std::uint32_t code) const;
  void ReadCMap(const std::string& text);
  /// The widths of a standard font named only by its base font.
  bool ReadStandardWidths(ZilObj font);

  bool twoByte_ = false;
  // Simple fonts.
  std::int32_t firstChar_ = 0;
  std::vector<std::int32_t> widths_;
  std::int32_t missingWidth_ = 0;
  // CID fonts: widths by CID, and the code-to-CID map of an embedded CMap
  // (code ranges: first code to {last code, first CID}); empty = identity.
  std::int32_t defaultWidth_ = 1000;
  std::map<std::uint32_t, std::int32_t> cidWidths_;
  std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> cidRanges_;
  bool mapsByCMap_ = false;  // a predefined non-identity CMap: only the default width
};

}  // namespace vidadi
