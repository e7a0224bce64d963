#include "commands/commenting_tools_menu.h"

#include <array>
#include <optional>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "handlers/tools/vx_tool_button.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/menu_holds.h"

namespace vidadi {

namespace {

constexpr const char* kItemName = "CommentsTools";
constexpr const char* kMenuName = "Vidadi:CommentingTools";
constexpr const char* kMenuTitle = "CommentingTools";
/// A row of the menu: a tool's item, or the menu that drops down from its
/// button; no name is a separator.
struct ToolRow {
  const char* name;
  std::int32_t form = kVerdToolButtonItemCommand;
  /// A title of the row's own, where the button's label would repeat the
  /// title of the drop-down that follows it.
  std::optional<StringId> title = std::nullopt;
};
constexpr ToolRow kSeparator{nullptr};

// The tools by their buttons' names, in groups; a tool the viewer lacks
// (no sound without a sound recorder) is left out, and so is a drop-down a
// button does not have.
constexpr std::array kRows{
    ToolRow{"Text"},
    ToolRow{"TextEdits"},
    ToolRow{"Stamp", kVerdToolButtonItemCommand, IDS_STAMP_TOOL_ITEM},
    ToolRow{"Stamp", kVerdToolButtonItemMenu},
    kSeparator,
    ToolRow{"Highlight"},
    ToolRow{"Underline"},
    ToolRow{"StrikeOut"},
    kSeparator,
    ToolRow{"FileAttachment"},
    ToolRow{"Sound"},
    kSeparator,
    ToolRow{"FreeTextCallout"},
    ToolRow{"FreeText"},
    ToolRow{"PolygonCloud"},
    ToolRow{"LineArrow"},
    ToolRow{"Square"},
    ToolRow{"Circle"},
    ToolRow{"Line"},
    ToolRow{"PolyLine"},
    ToolRow{"Polygon"},
    kSeparator,
    ToolRow{"Ink"},
    ToolRow{"EraseInk"},
};

std::string Title(StringId id) {
  char title[258] = {};
  CopyLocalizedString(id, title, sizeof title);
  return title;
}

/// Takes the rows out of the menu, leaving what their submenus hold: those
/// are the buttons' own drop-downs (the Stamps menu), shown elsewhere too.
void RemoveRows(VerdMenu menu) {
  const VerdViewTable& view = *gHost.verdView.table;
  while (view.MenuItemCount(menu) > 0) {
    const StMenuItemHold item(view.AcquireMenuItemByIndex(menu, 0));
    view.RemoveMenuItem(item.get());
  }
}

void FillCommentingTools(VerdMenu menu, void*) {
  // A menu filled before it shows must not raise; it shows the rows made so far.
  Guarded(0, WarnOnError("fill the Commenting Tools menu", ""), [&] {
    RemoveRows(menu);
    bool separate = false;  // a separator is due before the next tool
    for (const ToolRow& row : kRows) {
      if (row.name == nullptr) {
        separate = gHost.verdView->MenuItemCount(menu) > 0;
        continue;
      }
      const StMenuItemHold item(gHost.verdViewUI->ToolButtonMenuItem(
          MakeToolButtonName(gHost.core->InternAtom(row.name)), row.form));
      if (item.get() == nullptr) continue;
      if (row.title) gHost.verdViewUI->SetMenuItemTitle(item.get(), Title(*row.title).c_str());
      if (separate) AddMenuSeparator(menu, kVerdMenuEnd);
      separate = false;
      gHost.verdView->AddMenuItem(menu, item.get(), kVerdMenuEnd);
    }
    return 0;
  });
}

}  // namespace

bool AddCommentingToolsItem(VerdMenu menu, std::int32_t position) {
  if (gHost.verdViewUI->ToolButtonMenuItem == nullptr) return false;
  const StMenuHold tools(gHost.verdView->NewMenu(kMenuTitle, kMenuName, gHost.extension));
  AddMenuItem(menu, kItemName, IDS_COMMENTS_MENU_COMMENTSTOOLS_TEXT, {}, tools.get(), position,
              nullptr);
  gHost.verdViewUI->SetMenuWillShowProc(tools.get(), &FillCommentingTools, nullptr);
  return true;
}

}  // namespace vidadi
