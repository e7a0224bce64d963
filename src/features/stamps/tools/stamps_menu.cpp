#include "features/stamps/tools/stamps_menu.h"

#include <deque>
#include <memory>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "features/stamps/dialogs/stamp_create_dialog.h"
#include "features/stamps/dialogs/stamps_manager_dialog.h"
#include "features/stamps/palette/approval_documents.h"
#include "features/stamps/palette/stamp_pictures.h"
#include "features/stamps/palette/stamps_palette.h"
#include "features/stamps/stamp_catalog.h"
#include "features/stamps/stamp_observers.h"
#include "features/stamps/stamp_tool_choice.h"
#include "features/stamps/tools/vx_stamp_tool_button.h"
#include "platform/desktop/clipboard_picture.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/menu_holds.h"

namespace vidadi {

namespace {

constexpr const char* kCommentsMenu = "Vidadi:TopLevelMenuComments";
constexpr const char* kStampsMenu = "Vidadi:VidadiStampsMenu";
constexpr const char* kStampsItem = "Vidadi:Tools:Stamps";
constexpr const char* kFavoritesItem = "Vidadi:FavoriteStamps";
constexpr const char* kFavoritesMenu = "Vidadi:FavoriteStampsSubMenu";
constexpr const char* kAddFavorite = "Vidadi:AddFaveStamp";
constexpr const char* kRemoveFavorite = "Vidadi:RemoveFaveStamp";
constexpr const char* kShowPalette = "Vidadi:ShowStampsPalette";
constexpr const char* kCreateCustom = "Vidadi:CreateCustomStamp";
constexpr const char* kManageStamps = "Vidadi:ManageStamps";
constexpr const char* kFromClipboard = "Vidadi:Tools:StampFromClipboard";
constexpr std::size_t kTitleSize = 258;

std::string Title(StringId id) {
  char title[kTitleSize] = {};
  CopyLocalizedString(id, title, sizeof title);
  return title;
}

/// Runs a menu command; what stops it is shown (or, in a batch run,
/// written out), never dropped.
template <typename Body>
void RunReported(Body&& body) {
  Guarded(
      false, [](std::int32_t error) { gHost.verdViewUI->ReportErrorCode(error); },
      [&] {
        body();
        return true;
      });
}

void ChooseStamp(void* data) {
  RunReported([&] {
    CStamps::SetLastUsedStampName(*static_cast<const std::string*>(data));
    ChooseStampTool();
  });
}

bool CurrentIsFavorite() {
  // A check mark is asked at every update of the menu; a stamp that cannot be found is no
  // favourite, and a fault would repeat there without end.
  return Guarded(false, [] {
    CStamp* current = CStamps::FindStamp(CStamps::GetLastUsedStampName());
    if (current == nullptr) {
      CStamps::ResetLastUsedStamp();
      return false;
    }
    return CStamps::IsFavorite(current);
  });
}

void SetCurrentFavorite(bool add) {
  Guarded(false, ReportToUser, [&] {
    if (CStamp* current = CStamps::FindStamp(CStamps::GetLastUsedStampName()))
      CStamps::SetFavorite(current, add);
    return true;
  });
}

class StampsMenu : public CStampsObserver {
 public:
  // Filled from the event loop: reading the stamp files waits until the
  // viewer has started. Opening it (or a command looked for by name in it)
  // before then fills it at once.
  explicit StampsMenu(VerdMenu menu) : menu_(menu) {
    Later();
    AddStampPicturesChangedProc(&ShowPicturesAgain, this);
    gHost.verdViewUI->SetMenuWillShowProc(menu_, &FillBeforeShowing, this);
  }
  ~StampsMenu() override {
    WarnOfHostError("detach the Stamps menu", "",
                    [&] { gHost.verdViewUI->SetMenuWillShowProc(menu_, nullptr, nullptr); });
    RemoveStampPicturesChangedProc(&ShowPicturesAgain, this);
  }

  void OnStampAdded(CStamp*) override { Later(); }
  void OnFavoriteAdded(CStamp*) override { Later(); }
  void OnFavoriteRemoved(CStamp*) override { Later(); }
  void OnStampDeleting(CStamp*) override { Later(); }
  void OnStampLabelChanged(CStamp*, const std::string&) override { Later(); }
  void OnStampLeavingCategory(CStamp*, const std::string&) override { Later(); }
  void OnStampAppearanceChanged(CStamp*) override { Later(); }
  void OnCategoryAdded(const std::string&) override { Later(); }
  void OnCategoryRenamed(const std::string&, const std::string&) override { Later(); }
  void OnCategoryRemoved(const std::string&) override { Later(); }

  static std::unique_ptr<StampsMenu>& Instance() {
    static std::unique_ptr<StampsMenu> instance;
    return instance;
  }

 private:
  static void ShowPicturesAgain(void* self) { static_cast<StampsMenu*>(self)->Later(); }

  /// A menu that was never filled, or has a change waiting, is filled now.
  static void FillBeforeShowing(VerdMenu, void* self) {
    auto* menu = static_cast<StampsMenu*>(self);
    if (menu->built_ && !menu->pending_) return;
    // A menu filled before it shows must not raise; it is filled again next time.
    Guarded(false, WarnOnError("fill the Stamps menu", ""), [&] {
      menu->Build();
      return true;
    });
  }

  /// Rebuilds once from the event loop, never inside a catalogue change.
  void Later() {
    if (pending_) return;
    pending_ = true;
    gHost.verdViewUI->PostDeferredCall(
        [](void*) {
          // Filled as it opened in the meantime: nothing waits.
          if (StampsMenu* menu = Instance().get(); menu != nullptr && menu->pending_) {
            // A deferred call must not raise; the menu is filled when it next opens.
            Guarded(false, WarnOnError("fill the Stamps menu", ""), [&] {
              menu->Build();
              return true;
            });
          }
        },
        nullptr);
  }

  const std::string* Keep(const std::string& name) { return &names_.emplace_back(name); }

  void AddStamp(VerdMenu menu, CStamp& stamp, const std::string& title) {
    const std::string name = "Vidadi:Stamp:" + stamp.GetName();
    AddMenuItemTitled(menu, name.c_str(), title.c_str(), {.execute = &ChooseStamp}, nullptr,
                      kVerdMenuEnd, const_cast<std::string*>(Keep(stamp.GetName())),
                      StampPicture(stamp));
  }

  void AddCategories(const CategorySet& categories, const char* word) {
    const VerdViewTable& view = *gHost.verdView.table;
    int number = 0;
    for (const std::string& category : categories) {
      if (CStamps::IsStandardCategory(category) || CStamps::IsCategoryEmpty(category)) continue;
      const std::string menuName =
          std::string("Vidadi:StampsCatMenu") + word + std::to_string(number);
      const std::string itemName =
          std::string("Vidadi:StampsCatMenuItem") + word + std::to_string(number);
      ++number;
      const StMenuHold submenu(view.NewMenu(category.c_str(), menuName.c_str(), gHost.extension));
      for (CStamp* stamp : CStamps::GetCategoryStamps(category))
        AddStamp(submenu.get(), *stamp, stamp->GetLabel());
      AddMenuItemTitled(menu_, itemName.c_str(), category.c_str(), {}, submenu.get(), kVerdMenuEnd,
                        nullptr);
    }
  }

  void Build() {
    const VerdViewTable& view = *gHost.verdView.table;
    built_ = true;
    pending_ = false;
    RemoveAllMenuItems(menu_);
    names_.clear();
    bool favourites = false;
    for (const std::string& name : CStamps::GetFavoriteNames())
      if (CStamp* stamp = CStamps::FindStamp(name)) {
        AddStamp(menu_, *stamp, stamp->GetLabel());
        favourites = true;
      }
    if (favourites) AddMenuSeparator(menu_, kVerdMenuEnd);
    AddCategories(CStamps::GetUserCategories(), "USER");
    AddCategories(CStamps::GetApplicationCategories(), "NON_USER");
    AddMenuSeparator(menu_, kVerdMenuEnd);
    const std::string title = Title(IDS_STAMP_FAVORITES);
    const StMenuHold submenu(view.NewMenu(title.c_str(), kFavoritesMenu, gHost.extension));
    AddMenuItem(submenu.get(), kAddFavorite, IDS_ADD_FAVE_STAMP,
                {.execute = [](void*) { SetCurrentFavorite(true); },
                 .enable = [](void*) { return !CurrentIsFavorite(); }},
                nullptr, kVerdMenuEnd, nullptr);
    AddMenuItem(submenu.get(), kRemoveFavorite, IDS_REMOVE_FAVE_STAMP,
                {.execute = [](void*) { SetCurrentFavorite(false); },
                 .enable = [](void*) { return CurrentIsFavorite(); }},
                nullptr, kVerdMenuEnd, nullptr);
    AddMenuItem(menu_, kFavoritesItem, IDS_STAMP_FAVORITES, {}, submenu.get(), kVerdMenuEnd,
                nullptr);
    AddMenuSeparator(menu_, kVerdMenuEnd);
    AddMenuItem(
        menu_, kFromClipboard, IDS_STAMP_FROM_CLIPBOARD_TOOL,
        {.execute =
             [](void*) {
               Guarded(false, ReportToUser, [] {
                 return gHost.verdView->ActivateToolOfType(
                     gHost.core->InternAtom("StampFromClipboard"), false);
               });
             },
         // An enable procedure is asked at every update of the menu: a state that cannot be read
         // leaves the item off, not a failure to repeat in the log.
         .enable = [](void*) { return Guarded(false, [] { return ClipboardHasPicture(); }); }},
        nullptr, kVerdMenuEnd, nullptr);
    AddMenuSeparator(menu_, kVerdMenuEnd);
    AddMenuItem(menu_, kShowPalette, IDS_SHOW_STAMPS_PALETTE,
                {.execute = [](void*) { RunReported([] { CVXStampsPalette::Get().Show(); }); }},
                nullptr, kVerdMenuEnd, nullptr);
    AddMenuItem(menu_, kCreateCustom, IDS_CREATE_CUSTOM_STAMP_MENU,
                {.execute =
                     [](void*) {
                       RunReported([] {
                         CStamps stamps;
                         CZDMStampCreate::RunCreate(&stamps, nullptr);
                       });
                     }},
                nullptr, kVerdMenuEnd, nullptr);
    AddMenuItem(menu_, kManageStamps, IDS_MANAGE_STAMPS_MENU,
                {.execute = [](void*) { RunReported([] { CZDMStampsMgr::Run(); }); }}, nullptr,
                kVerdMenuEnd, nullptr);
    // The pictures are drawn; the files they were read from need not stay open.
    CStamps::GetCatalog().ReleaseDocuments();
  }

  VerdMenu menu_;
  std::deque<std::string> names_;
  bool built_ = false;
  bool pending_ = false;
};

}  // namespace

bool CreateStampsMenu() {
  return Guarded(false, WarnOnError("make the Stamps menu", ""), [] {
    const VerdViewTable& view = *gHost.verdView.table;
    const StMenuHold comments(view.AcquireMenuByName(view.GetMenubar(), kCommentsMenu));
    if (comments.get() == nullptr) return true;  // no Comments menu, no Stamps menu
    const std::string title = Title(IDS_STAMP_TOOL_MENU);
    const StMenuHold menu(view.NewMenu(title.c_str(), kStampsMenu, gHost.extension));
    StampsMenu::Instance() = std::make_unique<StampsMenu>(menu.get());
    AddMenuItem(comments.get(), kStampsItem, IDS_STAMP_TOOL_MENU, {}, menu.get(), kVerdMenuEnd,
                nullptr);
    // The same menu drops down from the Stamp tool's button.
    CVXStampAnnotToolButton::AttachLiveMenu(menu.get());
    CVXStampsPalette::ShowAtStartUp();
    WatchApprovalDocuments();
    return true;
  });
}

bool DestroyStampsMenu() {
  WarnOfHostError("detach the stamp tool's menu", "",
                  [] { CVXStampAnnotToolButton::AttachLiveMenu(nullptr); });
  StampsMenu::Instance().reset();
  // The palette is opened from the menu and goes with it.
  StopWatchingApprovalDocuments();
  CVXStampsPalette::Release();
  return true;
}

}  // namespace vidadi
