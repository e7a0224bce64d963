// The right-click menu of a stamp's picture in the palette: choose it,
// edit or delete a stamp of the user's own, add or remove a favourite, and
// edit the identity that dynamic stamps show.
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "dialogs/identity_dialog.h"
#include "features/stamps/dialogs/stamp_create_dialog.h"
#include "features/stamps/palette/stamps_palette.h"
#include "features/stamps/stamp_catalog.h"
#include "features/stamps/stamp_tool_choice.h"
#include "ui/menus/menu_builders.h"

namespace vidadi {

namespace {

constexpr const char* kMenuTitle = "CVXStampsPalette::PopulateAndShowStampContextMenu";
constexpr const char* kMenuName = "Vidadi:CVXStampsPalette::PopulateAndShowStampContextMenu";

// The stamp the menu shown is for, by name: an item's action finds it
// again, so a catalogue change while the menu is open cannot leave it
// holding a stamp that went.
std::string& MenuStamp() {
  static std::string name;
  return name;
}

/// Runs `action` on the menu's stamp when the catalogue still has it.
template <typename Action>
void OnMenuStamp(Action&& action) {
  Guarded(0, ReportToUser, [&] {
    if (CStamp* stamp = CStamps::FindStamp(MenuStamp())) action(*stamp);
    return 0;
  });
}

void SelectStamp(void*) {
  OnMenuStamp([](CStamp& stamp) {
    CStamps::SetLastUsedStamp(&stamp);
    ChooseStampTool();
  });
}

void EditStamp(void*) {
  OnMenuStamp([](CStamp& stamp) {
    CStamps stamps;
    CZDMStampCreate::RunEdit(&stamps, &stamp);
  });
}

void DeleteStamp(void*) {
  OnMenuStamp([](CStamp& stamp) { CStamps::DeleteStamp(&stamp); });
}

void AddFavorite(void*) {
  OnMenuStamp([](CStamp& stamp) { CStamps::SetFavorite(&stamp, true); });
}

void RemoveFavorite(void*) {
  OnMenuStamp([](CStamp& stamp) { CStamps::SetFavorite(&stamp, false); });
}

void EditIdentity(void*) {
  Guarded(0, ReportToUser, [] {
    CZDMIdentityDlg dialog(false);
    dialog.Run();
    return 0;
  });
}

}  // namespace

VerdMenu CVXStampsPalette::MakeStampMenu(const std::string& name) {
  CStamp* stamp = CStamps::FindStamp(name);
  if (stamp == nullptr || PictureOf(name) == nullptr) return nullptr;
  MenuStamp() = name;
  const VerdMenu menu = gHost.verdView->NewMenu(kMenuTitle, kMenuName, gHost.extension);
  AddMenuItem(menu, "Vidadi:SelectStamp", IDS_SELECT, {.execute = &SelectStamp}, nullptr,
              kVerdMenuEnd, nullptr);
  AddMenuSeparator(menu, kVerdMenuEnd);
  // A stamp of the favourites' list offers only to leave it; elsewhere a
  // stamp that is a favourite already is not offered to become one again.
  const bool favorite = CStamps::IsFavorite(stamp);
  if (!IsFavorites() && stamp->IsUserStamp()) {
    AddMenuItem(menu, "Vidadi:EditStamp", IDS_EDIT, {.execute = &EditStamp}, nullptr, kVerdMenuEnd,
                nullptr);
    AddMenuItem(menu, "Vidadi:DeleteStamp", IDS_DELETE, {.execute = &DeleteStamp}, nullptr,
                kVerdMenuEnd, nullptr);
  }
  if (IsFavorites() || favorite) {
    AddMenuItem(menu, "Vidadi:RemoveFavorite", IDS_REMOVE_FAVE_STAMP_CTXMENU,
                {.execute = &RemoveFavorite}, nullptr, kVerdMenuEnd, nullptr);
  } else {
    AddMenuItem(menu, "Vidadi:AddFavorite", IDS_ADD_FAVE_STAMP_CTXMENU, {.execute = &AddFavorite},
                nullptr, kVerdMenuEnd, nullptr);
  }
  AddMenuItem(menu, "Vidadi:EditIdentity", IDS_EDIT_IDENTITY_CTXMENU, {.execute = &EditIdentity},
              nullptr, kVerdMenuEnd, nullptr);
  return menu;
}

}  // namespace vidadi
