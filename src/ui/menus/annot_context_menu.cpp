#include "annot_context_menu.h"

#include <vector>

#include "collab_mgr.h"
#include "host_error.h"
#include "host_tables.h"
#include "menu_builders.h"
#include "menu_holds.h"
#include "pd_annot_factory.h"
#include "selected_vidadi.h"
#include "viewer_documents.h"

namespace vidadi {

namespace {

constexpr const char* kMenuTitle = "VidadiRightClickMenu";
constexpr const char* kMenuName = "Vidadi:VidadiRightClickMenu";
constexpr const char* kDeleteName = "Vidadi:Delete";

/// The page view the menu is shown over, while it is.
VXPageView gMenuPageView = nullptr;

class StMenuPageView {
 public:
  explicit StMenuPageView(VXPageView pageView) : saved_(gMenuPageView) { gMenuPageView = pageView; }
  ~StMenuPageView() { gMenuPageView = saved_; }
  StMenuPageView(const StMenuPageView&) = delete;
  StMenuPageView& operator=(const StMenuPageView&) = delete;

 private:
  VXPageView saved_;
};

void RunDelete(void*) {
  Guarded(
      0, [](std::int32_t code) { ReportErrorCode(nullptr, code); },
      [] {
        if (gMenuPageView != nullptr) DeleteSelectedVidadi(gMenuPageView);
        return 0;
      });
}

bool CanDelete(void*) {
  return gMenuPageView != nullptr &&
         Guarded(false, [] { return CanDeleteSelectedVidadi(gMenuPageView); });
}

}  // namespace

void DeleteSelectedVidadi(VXPageView pageView) {
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  std::vector<CPDAnnot*> selected;
  CollectSelectedVidadi(doc, selected, false);
  CPDAnnotFactory* factory = AnnotFactory();
  if (selected.empty() || factory == nullptr) return;
  // Deleted comments leave the selection first, so that nothing shows them.
  gHost.verdView->ClearAnnotSelection(doc);
  factory->DeleteVidadi(selected, true);
}

bool CanDeleteSelectedVidadi(VXPageView pageView) {
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  const CVXCollabMgr* collab = CVXCollabMgr::Get();
  std::vector<CPDAnnot*> selected;
  CollectSelectedVidadi(doc, selected, false);
  return !selected.empty() && collab != nullptr &&
         collab->CanPerformAnnotOperation(gHost.verdView->PDDocOfDoc(doc), AnnotOperation::kModify,
                                          selected);
}

void ShowAnnotContextMenu(VXPageView pageView, double x, double y) {
  const VerdViewTable& view = *gHost.verdView.table;
  const StMenuPageView shownOver(pageView);
  const StMenuHold menu(view.NewMenu(kMenuTitle, kMenuName, gHost.extension));
  AddMenuItem(menu.get(), kDeleteName, IDS_MENU_DELETE,
              {.execute = &RunDelete, .enable = &CanDelete}, nullptr, 0, nullptr);
  view.PopUpMenu(pageView, menu.get(), x, y, true, 0);
}

}  // namespace vidadi
