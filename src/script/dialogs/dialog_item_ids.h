#pragma once
// Item ids of script dialogs: scripts name items by text ("ok", "cancel",
// "other" or four characters), the toolkit by a 32-bit id; and the kind of
// value each toolkit item type carries.

#include <cstdint>
#include <string>

namespace vidadi {

inline constexpr std::int32_t kScriptOKItem = 1;
inline constexpr std::int32_t kScriptCancelItem = 2;
inline constexpr std::int32_t kScriptOtherItem = 3;
/// The warning label of untrusted dialogs: "____", never addressable.
inline constexpr std::int32_t kWarningItemId = 0x5F5F5F5F;
inline constexpr std::int32_t kRootItemId = 0x726F6F74;  // "root"

/// "ok" 1, "cancel" 2, "other" 3, "____" 0; else the first four bytes
/// (fewer when the text is shorter), the first in the high byte.
std::int32_t ItemIdFromText(const std::string& text);
/// The reverse: 1, 2, 3 by name; the warning id, and ids whose high byte is
/// 0, give "".
std::string ItemIdToText(std::int32_t id);

enum class ScriptValueKind {
  kList = 0,
  kText = 1,
  kBoolean = 2,
  kHierarchy = 3,
  kPicture = 4,
  kPercent = 5,
  kLongText = 6,
  kColumnList = 7,
  kNone = 8,
};

/// The kind of a toolkit item type name; kNone for a name not listed.
ScriptValueKind ScriptValueKindOf(const std::string& typeName);

}  // namespace vidadi
