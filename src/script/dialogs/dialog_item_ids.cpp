/*
 * Translates between the texts scripts use for dialog items and 32-bit item ids, and tells from an
 * item's type name what kind of script value it holds. Reserved words map to fixed ids; other text
 * is packed one byte per character, with the last character in the lowest byte, and ItemIdToText
 * unpacks from the highest byte down. The functions keep no state and read constant data only.
 */
#include "script/dialogs/dialog_item_ids.h"

#include <string_view>

namespace vidadi {

namespace {

struct TypeKind {
  std::string_view type;
  ScriptValueKind kind;
};

// Loading and storing see the same kind for every type, except that the
// spin-edit pop-ups load as lists and store as texts (see the core).
constexpr TypeKind kTypeKinds[] = {
    {"ZDM Dial Type", ScriptValueKind::kText},
    {"ZDM Frame Type", ScriptValueKind::kNone},
    {"ZDM Item Group Type", ScriptValueKind::kNone},
    {"ZDM Tabbed Menu Type", ScriptValueKind::kList},
    {"ZDM List Box Type", ScriptValueKind::kList},
    {"ZDM Hierarchy List Box Type", ScriptValueKind::kHierarchy},
    {"ZDM Picture Check Box Button Type", ScriptValueKind::kBoolean},
    {"ZDM Picture Push Button Type", ScriptValueKind::kNone},
    {"ZDM Picture Radio Button Type", ScriptValueKind::kBoolean},
    {"ZDM Picture Static Type", ScriptValueKind::kPicture},
    {"ZDM Popup Control Type", ScriptValueKind::kList},
    {"ZDM Popup Control Button Type", ScriptValueKind::kList},
    {"ZDM Popup Spin Edit Control Type", ScriptValueKind::kText},
    {"ZDM Popup List Type", ScriptValueKind::kList},
    {"ZDM Popup Menu Type", ScriptValueKind::kList},
    {"ZDM Resize Type", ScriptValueKind::kNone},
    {"ZDM Scrollbar Type", ScriptValueKind::kPercent},
    {"ZDM Scrolling Popup List Type", ScriptValueKind::kList},
    {"ZDM Slider Type", ScriptValueKind::kText},
    {"ZDM Spin Edit Type", ScriptValueKind::kText},
    {"ZDM Spin Edit Popup Type", ScriptValueKind::kList},
    {"ZDM Spin Edit Scrolling Popup Type", ScriptValueKind::kList},
    {"ZDM Text Check Box Type", ScriptValueKind::kBoolean},
    {"ZDM Text Edit Type", ScriptValueKind::kText},
    {"ZDM Text Edit Read-only Type", ScriptValueKind::kText},
    {"ZDM Text Edit Multi Line Type", ScriptValueKind::kLongText},
    {"ZDM Text Edit Multi Line Read-only Type", ScriptValueKind::kLongText},
    {"ZDM Text Edit Popup Type", ScriptValueKind::kText},
    {"ZDM Text Edit Scrolling Popup Type", ScriptValueKind::kText},
    {"ZDM Text Push Button Type", ScriptValueKind::kNone},
    {"ZDM Text Radio Button Type", ScriptValueKind::kBoolean},
    {"ZDM Text Static Type", ScriptValueKind::kText},
    {"ZDM Text Static Multi Line Type", ScriptValueKind::kText},
    {"ZDM Progress Bar Type", ScriptValueKind::kPercent},
    {"ZDM Chasing Arrows Type", ScriptValueKind::kText},
    {"ZDM User Type", ScriptValueKind::kPicture},
    {"ZDM Password Text Edit Type", ScriptValueKind::kText},
    {"ZDM Multi Column List View Type", ScriptValueKind::kColumnList},
};

}  // namespace

// The reserved words must be tested before packing, as "ok" would otherwise become 0x6F6B.
std::int32_t ItemIdFromText(const std::string& text) {
  if (text == "ok") return kScriptOKItem;
  if (text == "cancel") return kScriptCancelItem;
  if (text == "other") return kScriptOtherItem;
  if (text == "____") return 0;
  std::uint32_t id = 0;
  // Takes at most four characters and stops at a zero byte: "ab12" gives 0x61623132, and so does
  // "ab123". The unsigned cast keeps characters above 0x7F from spilling sign bits into the rest.
  for (std::size_t i = 0; i < text.size() && i < 4 && text[i] != '\0'; ++i)
    id = (id << 8) | static_cast<unsigned char>(text[i]);
  return static_cast<std::int32_t>(id);
}

std::string ItemIdToText(std::int32_t id) {
  if (id == kScriptOKItem) return "ok";
  if (id == kScriptCancelItem) return "cancel";
  if (id == kScriptOtherItem) return "other";
  if (id == kWarningItemId) return {};
  const auto bits = static_cast<std::uint32_t>(id);
  // An id with a zero top byte has no text form here: 0 gives "", and so does 0x6162.
  if ((bits >> 24) == 0) return {};
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = static_cast<char>((bits >> shift) & 0xFF);
    // A zero byte ends the text early: 0x61620000 gives "ab".
    if (c == '\0') break;
    text.push_back(c);
  }
  return text;
}

// Names are compared exactly, and unknown ones give kNone, the same answer as for listed types
// without a value, so callers cannot tell the two apart.
ScriptValueKind ScriptValueKindOf(const std::string& typeName) {
  for (const TypeKind& known : kTypeKinds)
    if (known.type == typeName) return known.kind;
  return ScriptValueKind::kNone;
}

}  // namespace vidadi
