/*
 * Adds a submenu of commenting tools whose items are made from the viewer's tool buttons.
 * AddCommentingToolsItem attaches an empty submenu and registers FillCommentingTools, which
 * rebuilds the contents each time the host is about to show it, so the items follow the buttons
 * present at that moment.
 */
#include "commenting_tools_menu.h"

#include <array>

#include "host_error.h"
#include "host_tables.h"
#include "menu_builders.h"
#include "menu_holds.h"
#include "string_resources.h"
#include "vx_tool_button.h"

namespace vidadi {

namespace {

constexpr const char* kItemName = "CommentsTools";
constexpr const char* kMenuName = "Vidadi:CommentingTools";
constexpr const char* kMenuTitle = "CommentingTools";
// Typed as a character pointer so that kRows deduces one element type; a bare nullptr among the
// names would not compile.
constexpr const char* kSeparator = nullptr;

// The tools by their buttons' names, in groups; a tool the viewer lacks
// (no sound without a sound recorder) is left out.
constexpr std::array kRows{
    "Text",      "TextEdits",    "Stamp",          kSeparator, "Highlight", "Underline",
    "StrikeOut", kSeparator,     "FileAttachment", "Sound",    kSeparator,  "FreeTextCallout",
    "FreeText",  "PolygonCloud", "LineArrow",      "Square",   "Circle",    "Line",
    "PolyLine",  "Polygon",      kSeparator,       "Ink",      "EraseInk",
};

void FillCommentingTools(VerdMenu menu, void*) {
  Guarded(0, [&] {
    RemoveAllMenuItems(menu);
    // Separators are delayed until a tool follows, so missing tools leave no leading, doubled or
    // trailing one. Without FileAttachment and Sound, the two separators around them become one.
    bool separate = false;  // a separator is due before the next tool
    for (const char* row : kRows) {
      if (row == kSeparator) {
        separate = gHost.verdView->MenuItemCount(menu) > 0;
        continue;
      }
      const StMenuItemHold item(
          gHost.verdViewUI->ToolButtonMenuItem(MakeToolButtonName(gHost.core->InternAtom(row))));
      if (item.get() == nullptr) continue;
      if (separate) AddMenuSeparator(menu, kVerdMenuEnd);
      separate = false;
      gHost.verdView->AddMenuItem(menu, item.get(), kVerdMenuEnd);
    }
    return 0;
  });
}

}  // namespace

bool AddCommentingToolsItem(VerdMenu menu, std::int32_t position) {
  // Without this host entry the submenu could not be filled, so nothing is added and `position`
  // remains free for the caller.
  if (gHost.verdViewUI->ToolButtonMenuItem == nullptr) return false;
  const StMenuHold tools(gHost.verdView->NewMenu(kMenuTitle, kMenuName, gHost.extension));
  AddMenuItem(menu, kItemName, IDS_COMMENTS_MENU_COMMENTSTOOLS_TEXT, {}, tools.get(), position,
              nullptr);
  gHost.verdViewUI->SetMenuWillShowProc(tools.get(), &FillCommentingTools, nullptr);
  return true;
}

}  // namespace vidadi
