#pragma once
// CJSRSSFeedUI: a feed panel whose behaviour a script object, its driver,
// supplies: one a privileged script registered (Net.Subscriptions.addUI),
// one of the host's script library, or one a feed's own panel script
// evaluated to in an engine of its own. Each question of the tracker goes
// to the driver method of a fixed name with a "selection" object that says
// which feed, item or group it is about; a driver without that method, or
// one set aside after failing, gets the default panel's answer. Its menus
// and toolbar come from script arrays, and its page in the pane from the
// view its createContext describes.
//
// Owner: the feed UI registry. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/script/qs_held_object.h"
#include "qshft_table.h"
#include "tracker/feedui/rss_feed_ui.h"
#include "tracker/script/driver_calls.h"
#include "tracker/script/script_menus.h"
#include "tracker/script/script_panel_host.h"
#include "tracker/script/script_toolbar.h"
#include "verd_toolbars.h"

namespace vidadi {

class CJSVXViewObj;

class CJSRSSFeedUI : public CRSSFeedUI, public ScriptPanelHost {
 public:
  /// Holds `driver`; with `ownsEngine` the panel also takes over `engine`
  /// (an engine made for the driver, released with the panel).
  CJSRSSFeedUI(const std::string& url, QSHFTContext engine, QSHFTObject driver, bool ownsEngine);
  ~CJSRSSFeedUI() override;

  QSHFTContext engine() const override { return engine_; }
  QSHFTObject driver() const { return driver_.get(); }
  DriverCalls& calls() override { return calls_; }
  CQS::Val SelectionArgument(bool withGroup) override;
  CQS::Val MenuArgument() override;
  std::string SelectedFeedURL() const override { return selectedFeed_; }
  std::int32_t SelectedItemIndex() const override { return selectedItem_; }
  std::string CurrentGroupText() const override { return currentGroup_; }

  // ---- what the tracker bound last ----
  void BindFeedItem(const std::string& url, std::int32_t index) override;
  void BindFeedGroup(const std::string& url, const std::string& group) override;

  // ---- menus ----
  VerdMenu GetFeedContextMenu() override;
  VerdMenu GetGroupContextMenu() override;
  VerdMenu GetItemContextMenu() override;
  VerdMenu GetInitiateMenu() override;

  // ---- selection ----
  bool CanSelectGroup(std::int32_t, const std::string&, const std::string&) override {
    return true;
  }
  void OnSelectFeed(std::int32_t parent, const std::string& url, bool selected) override;
  void OnSelectItem(std::int32_t parent, const std::string& url, std::int32_t index,
                    bool selected) override;
  void OnSelectGroup(std::int32_t parent, const std::string& url, const std::string& group,
                     bool selected) override;

  // ---- removal and opening ----
  bool CanDeleteFeed(std::int32_t parent, const std::string& url) override;
  bool OnDeleteFeed(std::int32_t parent, const std::string& url) override;
  bool CanDeleteItem(std::int32_t parent, const std::string& url, std::int32_t index) override;
  bool OnDeleteItem(std::int32_t parent, const std::string& url, std::int32_t index) override;
  bool CanDeleteGroup(std::int32_t parent, const std::string& url,
                      const std::string& group) override;
  bool OnDeleteGroup(std::int32_t parent, const std::string& url,
                     const std::string& group) override;
  void OnActivateItem(const std::string& url, std::int32_t index) override;
  void OnActivateFeed(const std::string& url) override;
  void OnActivateGroup(const std::string& url, const std::string& group) override;

  // ---- titles and tips ----
  std::string GetFeedTitle(const std::string& url) override;
  std::string GetItemTitle(const std::string& url, std::int32_t index) override;
  std::string GetGroupTitle(const std::string& url, const std::string& group) override;
  std::string GetFeedTip(const std::string& url) override;
  std::string GetItemTip(const std::string& url, std::int32_t index) override;
  std::string GetGroupTip(const std::string& url, const std::string& group) override;

  // ---- the pane ----
  bool Attach(VXView pane) override;
  void Hide() override;
  void Detach() override;
  void Deactivate() override;
  void DidLoad() override;
  void WillUnload() override;
  void ReleaseScripts() override;

  // ---- starting reviews ----
  std::string GetInitiatorName() override;
  std::string GetInitiatorDefaultName() override;
  std::string GetInitiatorText() override;
  bool CanInitiateWorkflow(const std::string& workflow) override;
  bool GetInitiatorConfig(QSHFTValue result) override;
  bool GetInitiatorSource(const std::string& reviewID, QSHFTValue config,
                          QSHFTValue result) override;
  bool GetWorkspaceCreator(const std::string& reviewID, QSHFTValue config,
                           QSHFTValue result) override;

  // ---- grouping, sorting, filtering ----
  std::vector<std::string> GroupItem(CAgg& feed, CAgg& item) override;
  bool ShouldGroup(CAgg& feed) override;
  std::vector<std::int32_t> SortItems(CAgg& feed, CAgg& items) override;
  bool ShouldFilterItem(CAgg& feed, CAgg& item) override;
  bool ShouldFilterFeed(CAgg& feed) override;
  bool DecidesFeedHiding() override;
  bool CanRegroupItems(const std::string&) override { return canChangeGroups_; }
  bool CanModifyItemGroup(const std::string& url, std::int32_t index,
                          const std::vector<std::string>& from,
                          const std::vector<std::string>& to) override;
  bool ModifyItemGroup(const std::string& url, std::int32_t index,
                       const std::vector<std::string>& from,
                       const std::vector<std::string>& to) override;

  // ---- pages ----
  bool HasHTMLRendition() const { return hasHTMLRendition_; }
  bool CanConvertToPDF() override;
  std::string GetHTMLRendition(const std::string& url, std::int32_t index) override;

  /// The idle period in ticks, -1 for none.
  std::int32_t idlePeriod() const { return idlePeriod_; }
  /// Runs the driver's idle (the host's idle call does).
  void OnIdle();
  ScriptToolbar& toolbar() { return toolbar_; }
  ScriptMenus& menus() { return menus_; }
  /// The view its createContext described, while it stands.
  CJSVXViewObj* contextView() const { return contextView_.get(); }

  const std::string& currentGroup() const { return currentGroup_; }

 private:
  /// Calls a driver method with the selection object of (url, index,
  /// group) and the extra arguments; false when it is missing or failed.
  bool CallWith(const char* method, const std::string& url, std::int32_t index,
                const std::string& group, CQS::Val& result,
                const std::vector<QSHFTValue>& extra = {});
  /// The same with one empty argument.
  bool CallPlain(const char* method, CQS::Val& result);
  /// The driver's text for (url, index, group), or nothing.
  bool TextOf(const char* method, const std::string& url, std::int32_t index,
              const std::string& group, std::string& text);
  /// Calls a group move method with (item, from, to).
  bool GroupMove(const char* method, const std::string& url, std::int32_t index,
                 const std::vector<std::string>& from, const std::vector<std::string>& to,
                 CQS::Val& result);
  bool BoolOf(const char* method, const std::string& url, std::int32_t index,
              const std::string& group, bool fallback, bool* found = nullptr);
  std::string PlainText(const char* method);
  bool RawCall(const char* method, const std::vector<CQS::Val>& args, QSHFTValue result);
  VerdMenu ScriptMenu(const char* method, std::int32_t title, const char* menuName, bool* exists);
  void AfterSelection();
  void ShowAndMakeCurrent();
  bool BuildToolbar();
  bool BuildContextView();
  void ReleaseViews();
  static void IdleProc(void* data);
  void RegisterIdle();
  void UnregisterIdle();
  std::string FeedURLOf(CAgg& feed);
  std::int32_t IndexOf(CAgg& feed, CAgg& item);

  QSHFTContext engine_;
  QSHeldObject driver_;
  bool ownsEngine_;
  DriverCalls calls_;
  ScriptMenus menus_;
  ScriptToolbar toolbar_;
  bool canChangeGroups_ = false;
  std::int32_t idlePeriod_ = -1;
  bool idleRegistered_ = false;
  bool toolbarBuilt_ = false;
  bool hasHTMLRendition_ = false;
  std::string menuFeed_;
  std::int32_t menuItem_ = -1;
  std::string menuGroup_;
  std::string selectedFeed_;
  std::int32_t selectedItem_ = -1;
  std::string currentGroup_;
  VerdToolbar hostToolbar_ = nullptr;
  VXView frame_ = nullptr;        // this panel's own page in the pane
  VXView toolbarView_ = nullptr;  // the row of its buttons
  QSHeldObject toolbarArray_;
  QSHeldObject contextDescription_;
  std::unique_ptr<CJSVXViewObj> contextView_;
};

/// The resource manager's maker of script feed panels: the panel of `url` over `driver`, owning
/// `engine`, registered under the URL (an engine no panel takes is released).
void MakeScriptFeedPanel(const std::string& url, QSHFTContext engine, QSHFTObject driver);

}  // namespace vidadi
