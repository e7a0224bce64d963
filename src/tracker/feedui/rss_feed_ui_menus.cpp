// The default panel's context menus of a feed and of an item.
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/text/host_text.h"
#include "string_ids.h"
#include "sync/feeds/feed_keys.h"
#include "sync/manager/resource_manager.h"
#include "tracker/feedui/feed_access.h"
#include "tracker/feedui/rss_feed_ui.h"
#include "tracker/views/tracker_views.h"
#include "ui/menus/menu_builders.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

constexpr const char* kFeedMenu = "RSSPanel::FeedMenu";
constexpr const char* kItemMenu = "RSSPanel::ItemMenu";

// The cast holds because both menu builders below pass `this` as the data of each item they add.
// Nothing counts or checks the pointer, so the panel has to outlive the menus it hands out.
CRSSFeedUI& Panel(void* data) { return *static_cast<CRSSFeedUI*>(data); }

/// Runs a menu command; a failure goes to the host as the menu's error.
template <typename F>
void Run(void* data, F&& body) {
  Guarded(0, ReportToUser, [&] {
    body(Panel(data));
    return 0;
  });
}

// The empty URL is tested first, so IsBadFeed is asked only about a feed that is really bound. The
// enable callbacks of the mark-all and PDF items rest on this.
bool BoundUsable(CRSSFeedUI& ui) {
  return !ui.GetBoundFeedURL().empty() && !ui.IsBadFeed(ui.GetBoundFeedURL());
}

// An index of -1 means that the feed itself is bound, not one of its items. With index 3 the same
// command opens the item at position 3 of the bound feed.
void OpenBound(CRSSFeedUI& ui) {
  if (ui.GetBoundItemIndex() == -1)
    ui.OnActivateFeed(ui.GetBoundFeedURL());
  else
    ui.OnActivateItem(ui.GetBoundFeedURL(), ui.GetBoundItemIndex());
}

// Serves both menus: a negative index takes the link from the feed's content, any other index from
// that item's content. Without a manager, a bound URL, a frame suite or a link it returns quietly
// and CopyText is not called.
void CopyLink(CRSSFeedUI& ui) {
  CResourceManager* manager = CResourceManager::Get();
  if (manager == nullptr || ui.GetBoundFeedURL().empty()) return;
  CAgg& content = ui.GetBoundItemIndex() < 0
                      ? manager->GetContent(ui.GetBoundResourceId())
                      : manager->GetItemContent(ui.GetBoundResourceId(), ui.GetBoundItemIndex());
  const std::string link = feed_access::Text(content, "Link");
  if (const VXTrackerFrameSuite* frame = GetTrackerFrameSuite(); frame && !link.empty())
    frame->CopyText(link.c_str());
}

// There is no null test here, so a caller must already have returned early when the manager is
// absent.
CAgg& BoundContent(CRSSFeedUI& ui) {
  return CResourceManager::Get()->GetContentByURL(ui.GetBoundFeedURL());
}

}  // namespace

// Acts on the bound feed as a whole and ignores the bound item index. A bound id of -1 stands for
// no resource, and the call then does nothing.
void CRSSFeedUI::MarkAllItems(bool read) {
  CResourceManager* manager = Manager();
  if (manager == nullptr || boundId_ == -1) return;
  // The manager tells its observers once for the whole feed (index -1).
  manager->SetReadState(boundId_, read);
}

bool CRSSFeedUI::ConfirmAndDeleteFeed() {
  // The alert record holds only the pointers that get() returns, so these three texts must stay
  // alive until ShowAlert is back.
  const CHostText message(IDS_INBOX_REMOVE_CONF);
  const CHostText ok(IDS_OK);
  const CHostText cancel(IDS_CANCEL);
  VerdAlertRecord alert{};
  alert.size = sizeof alert;
  alert.iconType = kVerdAlertCaution;
  alert.message = message.get();
  alert.buttons[0] = {1, ok.get()};
  alert.buttons[1] = {1, cancel.get()};
  // Only a result of 1 goes on to the deletion. Any other result returns false and leaves the feed
  // as it was.
  if (gHost.verdView->ShowAlert(&alert) != 1) return false;
  return OnDeleteFeed(parentId_, boundURL_);
}

// Builds the menu from the state at this moment: which items appear is settled here, while the
// enable and execute callbacks read the bound feed again when they are called. Without a manager
// the result is null, not an empty menu.
VerdMenu CRSSFeedUI::GetFeedContextMenu() {
  CResourceManager* manager = Manager();
  if (manager == nullptr) return nullptr;
  VerdMenu menu = gHost.verdView->NewMenu("FeedMenu", kFeedMenu, gHost.extension);
  // Each item goes in at kVerdMenuEnd, so the order of these calls is the order shown. The
  // callbacks capture nothing, because they must convert to plain function pointers; the panel
  // reaches them through the data argument.
  const auto add = [&](const char* name, StringId title, MenuItemProcs procs) {
    AddMenuItem(menu, name, title, procs, nullptr, kVerdMenuEnd, this);
  };
  if (FeedHasLink(boundURL_)) {
    add("RSSPanel::OpenFeed", IDS_RSS_OPEN_ITEM,
        {.execute = [](void* data) { Run(data, [](CRSSFeedUI& ui) { OpenBound(ui); }); }});
    AddMenuSeparator(menu, kVerdMenuEnd);
  }
  // The item is left out altogether, rather than disabled, when the feed cannot be deleted.
  if (CanDeleteFeed(parentId_, boundURL_))
    add("RSSPanel::RemoveFeed", IDS_RSS_REMOVE_FEED, {.execute = [](void* data) {
          Run(data, [](CRSSFeedUI& ui) { ui.ConfirmAndDeleteFeed(); });
        }});
  add("RSSPanel::RefreshFeed", IDS_RSS_REFRESH_FEED, {.execute = [](void* data) {
        Run(data, [](CRSSFeedUI& ui) {
          CResourceManager::Get()->SyncResources(ui.GetBoundResourceId(), true);
        });
      }});
  AddMenuSeparator(menu, kVerdMenuEnd);
  // Copies the link named in the content, which can differ from the address the feed is fetched
  // by. The next item copies that address, the bound feed URL itself.
  add("RSSPanel::CopyURL", IDS_RSS_COPY_FEED_URL,
      {.execute = [](void* data) { Run(data, [](CRSSFeedUI& ui) { CopyLink(ui); }); },
       .enable =
           [](void* data) {
             CRSSFeedUI& ui = Panel(data);
             return !ui.GetBoundFeedURL().empty() &&
                    ui.HasLink(ui.GetBoundFeedURL(), ui.GetBoundItemIndex());
           }});
  add("RSSPanel::CopySubscriptionURL", IDS_RSS_COPY_SUBSCRIPTION_URL, {.execute = [](void* data) {
        Run(data, [](CRSSFeedUI& ui) {
          if (const VXTrackerFrameSuite* frame = GetTrackerFrameSuite();
              frame && !ui.GetBoundFeedURL().empty())
            frame->CopyText(ui.GetBoundFeedURL().c_str());
        });
      }});
  AddMenuSeparator(menu, kVerdMenuEnd);
  // Both mark-all items depend on this test. Marking as read is offered only when something is
  // unread, so a feed with an unread count of 0 shows just the unread command.
  if (ShouldMarkUnread(manager->GetContentByURL(boundURL_))) {
    // One request for the whole feed: the synchronizer marks it and tells once.
    if (boundId_ != -1 && manager->GetUnreadCount(boundId_) > 0)
      add("RSSPanel::MarkAllRead", IDS_RSS_MARK_ALL_AS_READ,
          {.execute = [](void* data) { Run(data, [](CRSSFeedUI& ui) { ui.MarkAllItems(true); }); },
           .enable = [](void* data) { return BoundUsable(Panel(data)); }});
    add("RSSPanel::MarkAllUnread", IDS_RSS_MARK_ALL_AS_UNREAD,
        {.execute = [](void* data) { Run(data, [](CRSSFeedUI& ui) { ui.MarkAllItems(false); }); },
         .enable = [](void* data) { return BoundUsable(Panel(data)); }});
  }
  if (CanConvertToPDF()) {
    AddMenuSeparator(menu, kVerdMenuEnd);
    add("RSSPanel::ConvertToPDF", IDS_RSS_CONVERT_TO_PDF,
        {.execute =
             [](void* data) {
               Run(data, [](CRSSFeedUI& ui) {
                 ui.ConvertToPDF(ui.GetBoundFeedURL(), ui.GetBoundItemIndex());
               });
             },
         .enable = [](void* data) { return BoundUsable(Panel(data)); }});
  }
  return menu;
}

// Has two early results that callers must tell apart: null without a manager, and a menu with no
// items when no resource is bound or the bound one is not cached.
VerdMenu CRSSFeedUI::GetItemContextMenu() {
  CResourceManager* manager = Manager();
  if (manager == nullptr) return nullptr;
  VerdMenu menu = gHost.verdView->NewMenu("ItemMenu", kItemMenu, gHost.extension);
  if (boundId_ == -1 || !manager->IsCached(boundId_)) return menu;
  const auto add = [&](const char* name, StringId title, MenuItemProcs procs) {
    AddMenuItem(menu, name, title, procs, nullptr, kVerdMenuEnd, this);
  };
  // Giving the lambda the procedure type lets two items share it as their enable callback.
  const VerdMenuItemComputeProc hasLink = [](void* data) {
    CRSSFeedUI& ui = Panel(data);
    return ui.HasLink(ui.GetBoundFeedURL(), ui.GetBoundItemIndex());
  };
  add("RSSPanel::OpenItem", IDS_RSS_OPEN_ITEM,
      {.execute = [](void* data) { Run(data, [](CRSSFeedUI& ui) { OpenBound(ui); }); },
       .enable = hasLink});
  add("RSSPanel::CopyArticleURL", IDS_RSS_COPY_ARTICLE_URL,
      {.execute = [](void* data) { Run(data, [](CRSSFeedUI& ui) { CopyLink(ui); }); },
       .enable = hasLink});
  if (ShouldMarkUnread(BoundContent(*this))) {
    // The read state is sampled once, while the menu is built, and picks name, title and action
    // together so that they agree. A callback without captures cannot carry `read`, so there are
    // two of them, each with its target state fixed: a read item gets the one that passes false.
    const bool read = manager->IsItemRead(boundId_, boundIndex_);
    add(read ? "RSSPanel::Mark As Unread" : "RSSPanel::Mark As Read",
        read ? IDS_RSS_ITEM_MARK_AS_UNREAD : IDS_RSS_ITEM_MARK_AS_READ,
        {.execute = read ? static_cast<VerdMenuItemExecuteProc>([](void* data) {
           Run(data, [](CRSSFeedUI& ui) {
             CResourceManager::Get()->MarkItemRead(ui.GetBoundResourceId(), ui.GetBoundItemIndex(),
                                                   false);
           });
         })
                         : static_cast<VerdMenuItemExecuteProc>([](void* data) {
                             Run(data, [](CRSSFeedUI& ui) {
                               CResourceManager::Get()->MarkItemRead(ui.GetBoundResourceId(),
                                                                     ui.GetBoundItemIndex(), true);
                             });
                           })});
  }
  AddMenuSeparator(menu, kVerdMenuEnd);
  add("RSSPanel::ConvertToPDF", IDS_RSS_CONVERT_TO_PDF,
      {.execute =
           [](void* data) {
             Run(data, [](CRSSFeedUI& ui) {
               ui.ConvertToPDF(ui.GetBoundFeedURL(), ui.GetBoundItemIndex());
             });
           },
       .enable = [](void* data) { return BoundUsable(Panel(data)); }});
  return menu;
}

}  // namespace vidadi
