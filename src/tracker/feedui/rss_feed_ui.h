#pragma once
// CRSSFeedUI: the feed user interface (panel) the tracker asks about one
// feed: its menus, titles and tips, whether its items may be deleted,
// grouped, sorted, filtered and marked, what selecting or opening does, and
// the page about the selection in the tracker's right-hand pane. Feeds name
// their panel (their Inbox feedUI extension); the registry answers the
// default panel, this class itself, for names nothing is registered under.
// Feed data is read by URL and item index from the resource manager.
//
// Owner: the feed UI registry. Main thread only.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "qshft_table.h"
#include "verd_menus.h"
#include "verd_view_suites.h"

namespace vidadi {

class CResourceManager;

class CRSSFeedUI {
 public:
  /// The UI registered under `name` (its driver URL or UI URN).
  explicit CRSSFeedUI(std::string name);
  virtual ~CRSSFeedUI();
  CRSSFeedUI(const CRSSFeedUI&) = delete;
  CRSSFeedUI& operator=(const CRSSFeedUI&) = delete;

  /// The UI's name (a copy).
  virtual std::string GetName() const;

  // ---- what the tracker bound last (menus act on it) ----
  virtual void BindFeedItem(const std::string& url, std::int32_t index);
  virtual void BindFeedGroup(const std::string& url, const std::string& group);
  std::int32_t GetBoundResourceId() const { return boundId_; }
  const std::string& GetBoundFeedURL() const { return boundURL_; }
  std::int32_t GetBoundItemIndex() const { return boundIndex_; }
  /// The tracker container's resource the bound feed lies under.
  void SetParentId(std::int32_t id) { parentId_ = id; }

  // ---- menus: new menus the caller releases, or null ----
  virtual VerdMenu GetFeedContextMenu();
  virtual VerdMenu GetGroupContextMenu() { return nullptr; }
  virtual VerdMenu GetItemContextMenu();
  /// The driver's menu of workflows it can start; null when it offers none.
  virtual VerdMenu GetInitiateMenu();

  // ---- selection ----
  virtual bool CanSelectFeed(std::int32_t /*parent*/, const std::string& /*url*/) { return true; }
  virtual bool CanSelectItem(std::int32_t /*parent*/, const std::string& /*url*/,
                             std::int32_t /*index*/) {
    return true;
  }
  virtual bool CanSelectGroup(std::int32_t /*parent*/, const std::string& /*url*/,
                              const std::string& /*group*/) {
    return false;
  }
  virtual void WillSelectFeed(std::int32_t /*parent*/, const std::string& /*url*/,
                              bool /*selected*/) {}
  virtual void OnSelectFeed(std::int32_t parent, const std::string& url, bool selected);
  virtual void OnSelectItem(std::int32_t parent, const std::string& url, std::int32_t index,
                            bool selected);
  virtual void OnSelectGroup(std::int32_t parent, const std::string& url, const std::string& group,
                             bool selected);

  // ---- removal and opening ----
  virtual bool CanDeleteFeed(std::int32_t /*parent*/, const std::string& /*url*/) { return true; }
  /// Unsubscribes the feed from the container's resource.
  virtual bool OnDeleteFeed(std::int32_t parent, const std::string& url);
  /// Asks the user first; answers whether the bound feed was removed.
  bool ConfirmAndDeleteFeed();
  /// Marks every item of the bound feed read (or unread) in one request to
  /// the synchronizer, and tells the manager's observers once.
  void MarkAllItems(bool read);
  virtual bool CanDeleteItem(std::int32_t /*parent*/, const std::string& /*url*/,
                             std::int32_t /*index*/) {
    return false;
  }
  virtual bool OnDeleteItem(std::int32_t /*parent*/, const std::string& /*url*/,
                            std::int32_t /*index*/) {
    return false;
  }
  virtual bool CanDeleteGroup(std::int32_t /*parent*/, const std::string& /*url*/,
                              const std::string& /*group*/) {
    return false;
  }
  virtual bool OnDeleteGroup(std::int32_t /*parent*/, const std::string& /*url*/,
                             const std::string& /*group*/) {
    return false;
  }
  /// Opens the item's (index -1: the feed's) "Link" in the browser.
  virtual void OnActivateItem(const std::string& url, std::int32_t index);
  virtual void OnActivateFeed(const std::string& url) { OnActivateItem(url, -1); }
  virtual void OnActivateGroup(const std::string& /*url*/, const std::string& /*group*/) {}
  virtual bool HasLink(const std::string& url, std::int32_t index);
  bool FeedHasLink(const std::string& url) { return HasLink(url, -1); }

  // ---- titles and tips (UTF-8) ----
  /// The feed's "Title", else its URL shortened for a list.
  virtual std::string GetFeedTitle(const std::string& url);
  /// The item's "Title", else its description without markup.
  virtual std::string GetItemTitle(const std::string& url, std::int32_t index);
  virtual std::string GetGroupTitle(const std::string& url, const std::string& group);
  virtual std::string GetFeedTip(const std::string& url);
  virtual std::string GetItemTip(const std::string& url, std::int32_t index) {
    return GetItemTitle(url, index);
  }
  virtual std::string GetGroupTip(const std::string& /*url*/, const std::string& group) {
    return group;
  }

  // ---- the pane ----
  /// Takes its place in the pane (a flip container) once; then Activate.
  virtual bool Attach(VXView pane);
  /// Hides its page.
  virtual void Hide();
  /// Forgets the pane (the window closes); the next Attach builds anew.
  virtual void Detach();
  /// Shows its page and becomes the registry's active panel.
  void Activate();
  /// Another panel became the active one.
  virtual void Deactivate();
  /// Told once it is registered (not when it replaced another).
  virtual void DidLoad() {}
  /// Told once before the registry lets it go: replaced, removed, or the
  /// program closing.
  virtual void WillUnload() {}
  /// The program quits and script engines go before the plug-in: lets go
  /// of every script object now; from then on it answers as the default
  /// panel does.
  virtual void ReleaseScripts() {}

  // What review scripts ask a driver about starting a review (Collab.drivers).
  /// The driver's URL: the name it is registered under.
  virtual std::string GetDriverURL() const { return GetName(); }
  /// Texts about who starts the driver's reviews; the base has none.
  virtual std::string GetInitiatorName() { return {}; }
  virtual std::string GetInitiatorDefaultName() { return {}; }
  virtual std::string GetInitiatorText() { return {}; }
  /// Whether the driver can start the named workflow; the base cannot.
  virtual bool CanInitiateWorkflow(const std::string& /*workflow*/) { return false; }
  /// Fill the script value `result`; false when the driver has nothing to
  /// give (the base never has). `config` is a script value or null.
  virtual bool GetInitiatorConfig(QSHFTValue /*result*/) { return false; }
  virtual bool GetInitiatorSource(const std::string& /*reviewID*/, QSHFTValue /*config*/,
                                  QSHFTValue /*result*/) {
    return false;
  }
  virtual bool GetWorkspaceCreator(const std::string& /*reviewID*/, QSHFTValue /*config*/,
                                   QSHFTValue /*result*/) {
    return false;
  }

  // ---- grouping, sorting, filtering, read state ----
  /// The item's group path (Inbox groupBy names looked up in the item,
  /// then in its extensions).
  virtual std::vector<std::string> GroupItem(CAgg& feed, CAgg& item);
  virtual bool ShouldGroup(CAgg& feed);
  /// The display order of the items as indices (Inbox sortBy names a key).
  virtual std::vector<std::int32_t> SortItems(CAgg& feed, CAgg& items);
  virtual bool ShouldFilterItem(CAgg& /*feed*/, CAgg& /*item*/) { return false; }
  /// Whether the tracker leaves the feed out: it has no items.
  virtual bool ShouldFilterFeed(CAgg& feed);
  /// Whether ShouldFilterFeed is this panel's own decision for every feed;
  /// otherwise the tracker asks it only of feeds that ask to be hidden
  /// while empty.
  virtual bool DecidesFeedHiding() { return false; }
  /// Whether the feed keeps read states (Inbox markUnread is not false).
  virtual bool ShouldMarkUnread(CAgg& feed);
  virtual bool CanRegroupItems(const std::string& /*url*/) { return false; }
  /// Moving an item from one group path to another (a drag in the tree):
  /// whether it may, then the move. Panels that regroup answer them.
  virtual bool CanModifyItemGroup(const std::string& /*url*/, std::int32_t /*index*/,
                                  const std::vector<std::string>& /*from*/,
                                  const std::vector<std::string>& /*to*/) {
    return false;
  }
  virtual bool ModifyItemGroup(const std::string& /*url*/, std::int32_t /*index*/,
                               const std::vector<std::string>& /*from*/,
                               const std::vector<std::string>& /*to*/) {
    return false;
  }

  // ---- pages and conversion ----
  virtual bool CanConvertToPDF();
  /// The page of a whole feed (index -1) or one item, for conversion; ""
  /// for a feed without content or in error.
  virtual std::string GetHTMLRendition(const std::string& url, std::int32_t index);
  /// Converts the feed page to a PDF document and opens it.
  void ConvertToPDF(const std::string& url, std::int32_t index);
  /// Shows the page about the selection (index -1: the feed).
  void ShowPage(const std::string& url, bool useFeed, std::int32_t index);
  /// Shows an empty page.
  void ShowBlankPage();
  /// Writes the page and shows it.
  void ShowHTML(const std::string& html);
  /// The page text now shown (for tests).
  std::string ShownText() const;

  /// Where pages and supplement copies go: the tracker's private folder.
  void SetDestinationFolder(const std::string& folder);
  /// Copies the supplement files a feed names into the destination folder
  /// (only names inside the tracker's resources), removing older copies.
  void SetSupplementFiles(const std::set<std::string>& names);

  // ---- data ----
  std::int32_t GetResourceId(const std::string& url);
  /// A feed the synchronizer did not recognise (resource type 0).
  bool IsBadFeed(const std::string& url);
  /// Follows a link of the pane: the first two after a page load and
  /// "mailto:" stay in the view; the rest open outside. Answers whether
  /// the link was taken.
  virtual bool Navigate(const char* url);
  /// Opens a link of a page outside the view: "mailto:" in the mail
  /// program, a web link (made whole against `base`) in the browser; a
  /// relative or local address that stays unsafe opens nothing.
  static void OpenPageLink(const std::string& link, const std::string& base);

 protected:
  CResourceManager* Manager();
  /// The page about a selection; the review panels write their own.
  virtual std::string BuildSelectionPage(const std::string& url, bool useFeed, std::int32_t index);
  VXView pane() const { return pane_; }

 private:
  std::string name_;
  std::string boundURL_;
  std::string boundGroup_;
  std::int32_t boundIndex_ = -1;
  std::int32_t boundId_ = -1;
  std::int32_t parentId_ = -1;
  std::string selectedURL_;
  std::int32_t selectedIndex_ = -1;
  std::int32_t selectedId_ = -1;
  VXView pane_ = nullptr;       // the tracker's pane, while attached
  VXView container_ = nullptr;  // this panel's page in the pane
  VXView page_ = nullptr;       // its HTML view
  std::string destination_;
  std::string pageFile_;
  std::set<std::string> supplements_;
  std::int32_t linkCount_ = 0;
};

}  // namespace vidadi
