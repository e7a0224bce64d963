/*
 * Makes a toolbar button whose only action is to drop down the Show menu, with both optional
 * groups of items. The constructor creates an empty menu, registers it with the button's own state
 * and attaches it; the items are made when it first opens.
 */
#include "panel/show_menu_button.h"

#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "panel/show_menu.h"
#include "string_ids.h"

namespace vidadi {

namespace {

class CVXShowMenuToolButton : public CVXReviewToolButton {
 public:
  CVXShowMenuToolButton() {
    Place();
    gHost.verdView->SetToolButtonExecuteProc(hostButton(), nullptr, nullptr);
    menu_ = gHost.verdView->NewMenu("CommentShowMenu", "Vidadi:CommentShowMenu", gHost.extension);
    RegisterShowMenu(state_, menu_, {.commentsListItem = true, .scaleToFitItems = true});
    gHost.verdViewUI->AttachToolButtonMenu(hostButton(), menu_);
  }
  ~CVXShowMenuToolButton() override {
    // The button holds its own reference to the menu until it goes.
    if (menu_ != nullptr) gHost.verdView->ReleaseMenu(menu_);
  }
  // The menu holds the address of state_, and the destructor releases menu_. A copy would share
  // that menu and release it a second time.
  CVXShowMenuToolButton(const CVXShowMenuToolButton&) = delete;
  CVXShowMenuToolButton& operator=(const CVXShowMenuToolButton&) = delete;
  SXAtom GetName() override { return pdf_names::gFilter.Get(); }
  StringId GetHelpTextId() override { return IDS_SHOW_TIP_TEXT; }
  const char* GetIconName() override { return "A_ShowComments_Lg_N.png"; }
  std::optional<StringId> GetLabelId() override { return IDS_SHOW_LABEL_TEXT; }
  std::int16_t GetLabelPriority() override { return 1000; }

 private:
  bool Enabled() override { return true; }
  bool Shown() override { return true; }
  void Run() override {}

  // The menu's procedures use this state, so it must not go while the menu can still open.
  ShowMenuState state_;
  VerdMenu menu_ = nullptr;
};

}  // namespace

std::unique_ptr<CVXReviewToolButton> MakeShowMenuToolButton() {
  return std::make_unique<CVXShowMenuToolButton>();
}

}  // namespace vidadi
