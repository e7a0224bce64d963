#pragma once
// Typed reading of a rich-text span's attributes, with fixed defaults.

#include <cstdint>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/color_value.h"
#include "verd_fixed.h"
#include "verd_types.h"

namespace vidadi {

/// Paragraph alignment as the style records number it.
enum RunAlignment : std::int32_t { kRunAlignLeft = 0, kRunAlignRight = 1, kRunAlignCenter = 2 };

/// CSS weight of a span without one (and of a stored 0).
inline constexpr std::int32_t kNormalFontWeight = 400;

/// One span's attributes (a copy) and the colour used when it has none.
struct RunAttributeRecord {
  explicit RunAttributeRecord(const CAgg& attributes);

  CAgg attributes;
  ColorValue fallbackColor;
};

/// Accessors of a span's attribute dictionary. They never insert entries.
namespace RunAttributes {
SXAtom GetFontStyle(const CAgg& attributes);         // "normal" when absent
std::int32_t GetFontWeight(const CAgg& attributes);  // 400 when absent or 0
SXAtom GetFontStretch(const CAgg& attributes);       // "Normal" when absent, 0 or null
bool GetUnderline(const CAgg& attributes);
bool GetStrikethrough(const CAgg& attributes);
Fixed GetTextSize(const CAgg& attributes);  // 0 when absent
RunAlignment GetAlignment(const CAgg& attributes);
/// The stored colour converted to RGB (in the record), else the fallback.
ColorValue GetTextColor(RunAttributeRecord& record);
std::vector<SXAtom> GetFontFamilies(const CAgg& attributes);

/// Erases the style entries whose value is empty.
void RemoveEmptyEntries(CAgg& attributes);
/// Every style entry but "textFont" is equal.
bool StyleEquals(CAgg& a, CAgg& b);
bool TextEquals(const CAgg& a, const CAgg& b);
}  // namespace RunAttributes

/// RGB from 0xRRGGBB; -1 gives black.
ColorValue ColorFromRGB24(std::int32_t rgb);

/// The entry of a key, or null when absent (nothing is inserted).
const CAgg* FindEntry(const CAgg& dict, SXAtom key);
CAgg* FindEntry(CAgg& dict, SXAtom key);

}  // namespace vidadi
