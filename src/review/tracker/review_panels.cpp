/*
 * Builds the HTML pages that the tracker shows for reviews, review servers and offline copies, and
 * carries out the links on them. A page is put together from the fields of a feed item, with each
 * action written as a link of a fixed prefix and a review's id. A click comes back through
 * Navigate in the shared base class, which cuts off the prefix and hands the id to the matching
 * action. The actions look the record up again by that id, so a page holds no pointers to records.
 * RegisterReviewPanels puts one panel of each kind in the feed UI registry.
 */
#include "review/tracker/review_panels.h"

#include <memory>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "review/offline/offline_records.h"
#include "review/tracker/review_sources.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "sync/manager/resource_manager.h"
#include "tracker/feedui/feed_access.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/pages/html_text.h"
#include "tracker/window/tracker_module.h"
#include "tracker/window/tracker_records.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

using pages::EscapeAttribute;
using pages::EscapeText;
using review_keys::Reviews;

// Prefixes of the links in the pages: Action appends an id to one of them and Navigate cuts it off
// again, so both sides must use the same constant.
constexpr std::string_view kOpenLink = "verdant:Review?open=";
constexpr std::string_view kRemoveLink = "verdant:Review?remove=";
constexpr std::string_view kOnlineLink = "verdant:Review?online=";
constexpr std::string_view kSelectLink = "verdant:Inbox?selectFeed=";
constexpr std::string_view kRemindLink = "verdant:Review?remind=";
// These two are not page links: they are handed to HandleAppURL as commands and act on the
// document in front.
constexpr const char* kGoBackOnlineItem = "verdant:Vidadi:GoBackOnline";
constexpr const char* kReminderItem = "verdant:Vidadi:SendReviewReminder";

// Leaves HTML and BODY open, so each page that starts with it has to end with the closing tags.
// Row, ConnectionHTML and the server page use its class names.
constexpr const char* kPageStyle =
    "<HTML><HEAD><STYLE TYPE=\"text/css\"><!--"
    ".head { color: #FFFFFF; font-family:sans-serif; font-size:120%; background-color: #316AC5; "
    "padding: 8pt; } .label { font-weight: bold; padding-right: 12pt; } "
    ".good { color: #1E7B34; font-weight: bold; } .bad { color: #B3261E; font-weight: bold; } "
    "--></STYLE></HEAD><BODY>";

std::string Field(CAgg& dict, const char* name) {
  return feed_access::ExtensionText(dict, Reviews(name));
}

// The value goes in as markup, so plain text must pass EscapeText before it gets here; the label
// is escaped here. An empty value drops the whole row, which is how a review without a deadline
// shows no deadline line.
std::string Row(StringId label, const std::string& valueHTML) {
  if (valueHTML.empty()) return {};
  return "<tr><td class=\"label\">" + EscapeText(TrackerText(label)) + "</td><td>" + valueHTML +
         "</td></tr>";
}

// The id is joined to the prefix before escaping, so that a quote in an id cannot end the
// attribute early.
std::string Action(std::string_view kind, const std::string& id, StringId label) {
  return "<a href=\"" + EscapeAttribute(std::string(kind) + id) + "\">" +
         EscapeText(TrackerText(label)) + "</a>";
}

std::string KindText(const std::string& method) {
  if (method == "EBR") return TrackerText(IDS_REVIEW_PANEL_TYPE_EBR);
  if (method == "BBR") return TrackerText(IDS_REVIEW_PANEL_TYPE_BBR);
  if (method == "SharedReview") return TrackerText(IDS_REVIEW_PANEL_TYPE_SR);
  // A method not known here is shown by its own name.
  return method;
}

/// How the review's server was last reached, in words, coloured.
std::string ConnectionHTML(const std::string& state) {
  // No state means no row at all, through Row. "NEVER" has words of its own but shares the "bad"
  // colour with every other state that is not "CONNECTED".
  if (state.empty()) return {};
  const bool good = state == "CONNECTED";
  const StringId text = good               ? IDS_REVIEW_PANEL_STATE_CONNECTED
                        : state == "NEVER" ? IDS_REVIEW_PANEL_STATE_NEVER
                                           : IDS_REVIEW_PANEL_STATE_DISCONNECTED;
  return std::string("<span class=\"") + (good ? "good" : "bad") + "\">" +
         EscapeText(TrackerText(text)) + "</span>";
}

/// A shared review's comment feeds, one per reviewer (they are below the
/// review in the tree too): how many comments each holds, how many unread.
std::string CommentFeedsHTML(CAgg& item) {
  CResourceManager* manager = CResourceManager::Get();
  const std::string subfeed = feed_access::ExtensionText(item, review_keys::Inbox("subfeed"));
  // An empty result makes the review page fall back on CommentsHTML, so each early return here
  // means "no feeds to show", not an error.
  if (manager == nullptr || subfeed.empty()) return {};
  const std::int32_t id = manager->GetId(subfeed, true);
  if (id == -1) return {};
  std::string html;
  std::int32_t total = 0;
  for (const std::int32_t feed : manager->GetDependencyIds(id)) {
    CAgg& content = manager->GetContent(feed);
    std::string title = feed_access::Text(content, "Title");
    if (title.empty()) {
      const std::string url = manager->GetURL(feed);
      // A feed without a title goes by the last part of its URL: ".../Ann.fdf" shows as "Ann.fdf".
      // Without a slash, rfind gives npos, and npos + 1 wraps round to 0, which keeps the whole
      // URL.
      title = url.substr(url.rfind('/') + 1);
    }
    const std::int32_t count = feed_access::ItemCount(content);
    const std::int32_t unread = manager->GetUnreadCount(feed);
    // The total takes in all comments, read or not; the unread ones are shown beside each feed
    // only.
    total += count;
    html += "<li>" + EscapeText(title) + ": " + std::to_string(count) +
            // New ones in bold, as the tree counts them.
            (unread > 0 ? " <b>(" + std::to_string(unread) + ")</b>" : std::string()) + "</li>";
  }
  // Two feeds with 3 and 2 comments give "5" and then the list. Without feeds the result stays
  // empty instead of "0", as the caller tests for that.
  return html.empty() ? html : std::to_string(total) + "<ul>" + html + "</ul>";
}

/// The reviewers and what each has sent: the comments per author the
/// review record counted, and everyone the review went to.
std::string ReviewersHTML(CAgg& item) {
  // Reads the "to" and "cc" fields, each a list parted by semicolons or commas. The set spans
  // both, so a name in "to" is not repeated from "cc": "Ann; Bob" and "Bob,Eve" give Ann, Bob,
  // Eve, in the order first met.
  std::string html;
  std::set<std::string> listed;
  for (const char* key : {"to", "cc"}) {
    const std::string list = Field(item, key);
    std::size_t start = 0;
    while (start < list.size()) {
      std::size_t end = list.find_first_of(";,", start);
      // The last name has no separator after it; the end of the list closes it, and start = end +
      // 1 then ends the loop.
      if (end == std::string::npos) end = list.size();
      std::string name = list.substr(start, end - start);
      // Only spaces in front are cut, as after the "; " between two names. A part of nothing but
      // spaces becomes empty and is skipped.
      const auto first = name.find_first_not_of(' ');
      name = first == std::string::npos ? std::string() : name.substr(first);
      if (!name.empty() && listed.insert(name).second) html += "<li>" + EscapeText(name) + "</li>";
      start = end + 1;
    }
  }
  return html.empty() ? html : "<ul>" + html + "</ul>";
}

std::string CommentsHTML(CAgg& item) {
  CAgg* counts = feed_access::Extension(item, Reviews("comments"));
  // The field must be a dictionary of author to count; a value of another kind gives no list
  // instead of being read as one.
  if (counts == nullptr || counts->GetKind() != kAggStringDict) return {};
  std::string html;
  std::int32_t total = 0;
  CAgg copy = *counts;
  for (auto& [key, value] : copy.AsStringDict()) {
    const std::string author = feeds::Utf8(key.get());
    // An author whose value is no integer is still listed, with a count of 0.
    const std::int32_t n = value.GetKind() == kAggInt ? value.AsInt() : 0;
    total += n;
    html += "<li>" + EscapeText(author.empty() ? "?" : author) + ": " + std::to_string(n) + "</li>";
  }
  if (html.empty()) return {};
  return std::to_string(total) + "<ul>" + html + "</ul>";
}

std::string Heading(CAgg& item) {
  return "<table width=\"100%\" cellpadding=\"8\" cellspacing=\"0\" bgcolor=\"#316AC5\"><tr><td>"
         "<font color=\"#FFFFFF\" size=\"+1\"><b>" +
         EscapeText(feed_access::Text(item, "Title")) + "</b></font></td></tr></table><br>";
}

// True only for the OK button. It is given first, and ShowAlert's answer of 1 is taken for it; any
// other answer counts as a refusal.
bool Confirm(StringId message, const std::string& name) {
  std::string utf8 = TrackerText(message);
  // Only the first "%s" is replaced, and by plain text replacement, so a "%" in a document's name
  // has no effect. A message without "%s" is shown as it is.
  if (const std::size_t at = utf8.find("%s"); at != std::string::npos) utf8.replace(at, 2, name);
  // The alert record only points at these three texts, so they have to live until ShowAlert
  // returns.
  const CHostText text(utf8.data(), utf8.size(), kUnicodeUTF8);
  const CHostText ok(IDS_OK);
  const CHostText cancel(IDS_CANCEL);
  VerdAlertRecord alert{};
  alert.size = sizeof alert;
  alert.iconType = kVerdAlertCaution;
  alert.message = text.get();
  alert.buttons[0] = {1, ok.get()};
  alert.buttons[1] = {1, cancel.get()};
  return gHost.verdView->ShowAlert(&alert) == 1;
}

/// The panels share the handling of the program's own links.
class CReviewPanelBase : public CRSSFeedUI {
 public:
  using CRSSFeedUI::CRSSFeedUI;

  // One of the program's own links answers true even when its id matches no record, so it never
  // goes on to the base class; any other URL does.
  bool Navigate(const char* url) override {
    if (url == nullptr) return false;
    const std::string text = url;
    const auto id = [&](std::string_view prefix) { return text.substr(prefix.size()); };
    if (text.starts_with(kOpenLink)) return OpenReview(id(kOpenLink)), true;
    if (text.starts_with(kRemoveLink)) return RemoveReview(id(kRemoveLink)), true;
    if (text.starts_with(kOnlineLink)) return GoBackOnline(id(kOnlineLink)), true;
    if (text.starts_with(kRemindLink)) return SendReminder(id(kRemindLink)), true;
    if (text.starts_with(kSelectLink)) {
      const std::string target = id(kSelectLink);
      // The target is a feed, with an item after the first "#" if there is one: "A#B" selects item
      // B of feed A, while "A" passes an empty item. With no "#" the npos in hash makes substr
      // take the whole target.
      const std::size_t hash = target.find('#');
      tracker_module::SelectInTracker(
          review_keys::kContainerURN, target.substr(0, hash),
          hash == std::string::npos ? std::string() : target.substr(hash + 1));
      return true;
    }
    return CRSSFeedUI::Navigate(url);
  }

  // A negative index stands for the feed itself, which has no document to open.
  void OnActivateItem(const std::string& url, std::int32_t index) override {
    CResourceManager* manager = CResourceManager::Get();
    if (manager == nullptr || index < 0) return;
    const std::string id = Field(manager->GetItemContentByURL(url, index), "docID");
    if (!id.empty()) OpenReview(id);
  }

  // Tests the same "docID" that OnActivateItem above opens by; a change to one belongs in the
  // other too.
  bool HasLink(const std::string& url, std::int32_t index) override {
    CResourceManager* manager = CResourceManager::Get();
    return manager != nullptr && index >= 0 &&
           !Field(manager->GetItemContentByURL(url, index), "docID").empty();
  }

  // These four answers hold for all three panels, as none of them overrides them: no deleting, no
  // converting, no context menus.
  bool CanDeleteFeed(std::int32_t, const std::string&) override { return false; }
  bool CanConvertToPDF() override { return false; }
  VerdMenu GetFeedContextMenu() override { return nullptr; }
  VerdMenu GetItemContextMenu() override { return nullptr; }

 protected:
  /// What a selection page is about: the feed, or one of its items; null
  /// without a resource manager.
  CAgg* SelectedContent(const std::string& url, bool useFeed, std::int32_t index) {
    CResourceManager* manager = Manager();
    if (manager == nullptr) return nullptr;
    // A negative index means the feed even when useFeed is false. The pointer leads into the
    // manager's own content, so it is for use at once and not for keeping.
    return useFeed || index < 0 ? &manager->GetContentByURL(url)
                                : &manager->GetItemContentByURL(url, index);
  }
  static void OpenReview(const std::string& id) {
    // An id without a record is passed over in silence: a page still on show may name a review
    // that has been removed since.
    if (CWorkflowInfo* record = CWorkflowMgr::GetInstance().FindWorkflowInfoByID(id))
      record->OpenDoc(true);
  }
  static void RemoveReview(const std::string& id) {
    CWorkflowInfo* record = CWorkflowMgr::GetInstance().FindWorkflowInfoByID(id);
    // The record is tested first because the question names its document. Nothing is removed
    // unless the user presses OK.
    if (record != nullptr && Confirm(IDS_REVIEW_PANEL_CONFIRM_REMOVE, record->GetDocName()))
      CWorkflowMgr::GetInstance().RemoveRecord(*record);
  }
  /// The review's document comes to the front and the Comments menu's own
  /// reminder is written for it (the user sees it before it goes).
  static void SendReminder(const std::string& id) {
    CWorkflowInfo* record = CWorkflowMgr::GetInstance().FindWorkflowInfoByID(id);
    // Stops when the document does not open: the reminder command names no review and would act on
    // whatever document was in front.
    if (record == nullptr || record->OpenDoc(true) == nullptr) return;
    gHost.verdViewUI->HandleAppURL(kReminderItem);
  }
  static void GoBackOnline(const std::string& id) {
    int flags = 0;
    COfflineRecords& offline = COfflineRecords::Get();
    // The key is looked up with true first and with false only if that finds nothing. The flags
    // are filled in for the call's sake and not read here.
    SXCabinet record = offline.FindRecordByKey(id, true, &flags);
    if (record == nullptr) record = offline.FindRecordByKey(id, false, &flags);
    if (record == nullptr) return;
    const std::string local = offline.LocalCopyPath(record);
    // The command below has to find the local copy in front, so it is not sent when there is no
    // copy or it does not open.
    if (local.empty() || gHost.verdView->OpenDocInWindow(local.c_str()) == nullptr) return;
    // The copy is the front document now; the Comments menu's own command
    // takes it back online.
    gHost.verdViewUI->HandleAppURL(kGoBackOnlineItem);
  }
};

// Panel of the reviews: a page of details and actions for one review, or a table of all of them
// when the feed itself is selected.
class CReviewTrackerUI : public CReviewPanelBase {
 public:
  using CReviewPanelBase::CReviewPanelBase;

 protected:
  std::string BuildSelectionPage(const std::string& url, bool useFeed,
                                 std::int32_t index) override {
    CResourceManager* manager = Manager();
    if (manager == nullptr) return {};
    if (useFeed || index < 0) return FeedPage(manager->GetContentByURL(url));
    CAgg& item = manager->GetItemContentByURL(url, index);
    const std::string id = Field(item, "docID");
    // The action links below are built on the id, so an item without one gets no page.
    if (id.empty()) return {};
    std::string page = std::string(kPageStyle) + Heading(item) + "<table>";
    page += Row(IDS_REVIEW_PANEL_REVIEW_TYPE, EscapeText(KindText(Field(item, "method"))));
    const bool initiated = feed_access::ExtensionBool(item, Reviews("isInitiated"), false);
    const std::string from = feed_access::Text(item, "Author");
    // For a review the user started, fixed words take the place of the author's name.
    page += Row(IDS_REVIEW_PANEL_SENT_FROM,
                EscapeText(initiated ? TrackerText(IDS_REVIEW_PANEL_STARTED_BY_YOU) : from));
    page += Row(IDS_TRACKER_DEADLINE_PROP, EscapeText(Field(item, "deadline")));
    page += Row(IDS_REVIEW_PANEL_LAST_RECV, EscapeText(Field(item, "lastSync")));
    page += Row(IDS_REVIEW_PANEL_LOCATION, EscapeText(Field(item, "location")));
    page += Row(IDS_TRACKER_REVIEW_SERVER_PROP, EscapeText(Field(item, "workspace")));
    // ConnectionHTML and the two list builders return markup with their texts already escaped;
    // another EscapeText here would show the tags as text.
    page += Row(IDS_REVIEW_PANEL_CONNECTION, ConnectionHTML(Field(item, "hasConnected")));
    page += Row(IDS_TRACKER_REVIEWERS_LABEL, ReviewersHTML(item));
    // A shared review's comments are its reviewers' feeds; other reviews
    // have what their record counted.
    const std::string feeds = CommentFeedsHTML(item);
    // If neither source has anything, Row gets an empty value and the line is left out.
    page += Row(IDS_TRACKER_COMMENTS_PROP, feeds.empty() ? CommentsHTML(item) : feeds);
    page += "</table><p>" + Action(kOpenLink, id, IDS_REVIEW_PANEL_ONLINE_REVIEW);
    // Reminders are the initiator's, for the e-mail reviews they sent.
    if (initiated && Field(item, "method") == "EBR" && !Field(item, "to").empty())
      page += " &nbsp; " + Action(kRemindLink, id, IDS_REVIEW_PANEL_REMINDER_EMAIL);
    if (!Field(item, "isOffline").empty())
      page += " &nbsp; <a href=\"" + EscapeAttribute(Field(item, "isOffline")) + "\">" +
              EscapeText(TrackerText(IDS_REVIEW_PANEL_OFFLINE_REVIEW)) + "</a>";
    page += " &nbsp; " + Action(kRemoveLink, id, IDS_REVIEW_PANEL_REMOVE) + "</p>";
    return page + "</BODY></HTML>";
  }

 private:
  // One line for each item with an id: a link to open it, its title and its type. Items without a
  // "docID" are skipped, as the link would have nothing to open.
  static std::string FeedPage(CAgg& feed) {
    std::string page = std::string(kPageStyle) + Heading(feed) + "<p>" +
                       EscapeText(feed_access::Text(feed, "Description")) + "</p><table>";
    // A feed without items still gives a full page, with an empty table.
    if (CAgg* items = feed_access::Items(feed))
      for (std::size_t i = 0; i < items->AsArray().size(); ++i) {
        CAgg& item = items->AsArray()[i];
        const std::string id = Field(item, "docID");
        if (id.empty()) continue;
        page += "<tr><td>" + Action(kOpenLink, id, IDS_REVIEW_PANEL_ONLINE_REVIEW) + "</td><td>" +
                EscapeText(feed_access::Text(item, "Title")) + "</td><td>" +
                EscapeText(KindText(Field(item, "method"))) + "</td></tr>";
      }
    return page + "</table></BODY></HTML>";
  }
};

// Panel of the review servers: an item is one server, and its page shows the connection and then
// the reviews kept there, each with its own state.
class CServerTrackerUI : public CReviewPanelBase {
 public:
  using CReviewPanelBase::CReviewPanelBase;

 protected:
  std::string BuildSelectionPage(const std::string& url, bool useFeed,
                                 std::int32_t index) override {
    CAgg* content = SelectedContent(url, useFeed, index);
    if (content == nullptr) return {};
    CAgg& item = *content;
    std::string page = std::string(kPageStyle) + Heading(item);
    // The feed's own page ends here with the description; "hasConnected" and "serverReviews" are
    // read for single servers only.
    if (useFeed || index < 0)
      return page + "<p>" + EscapeText(feed_access::Text(item, "Description")) +
             "</p></BODY></HTML>";
    page += "<table>" +
            Row(IDS_REVIEW_PANEL_CONNECTION, ConnectionHTML(Field(item, "hasConnected"))) +
            "</table><p><b>" + EscapeText(TrackerText(IDS_REVIEW_PANEL_SERVER_REVIEWS)) +
            "</b></p><table>";
    // A missing field, or one that is no array, leaves the table empty.
    if (CAgg* reviews = feed_access::Extension(item, Reviews("serverReviews"));
        reviews != nullptr && reviews->GetKind() == kAggArray)
      for (std::size_t i = 0; i < reviews->AsArray().size(); ++i) {
        CAgg& entry = reviews->AsArray()[i];
        const auto text = [&](const char* name) {
          // Keys inside an entry go through Reviews() as the item's own fields do. An entry that
          // is no dictionary, or lacks the key, gives empty text, so the lookup is never made on
          // the wrong kind.
          const std::string key = Reviews(name);
          return entry.GetKind() == kAggStringDict && entry.HasEntryByName(key.c_str())
                     ? feeds::Utf8(entry.EntryByName(key.c_str()))
                     : std::string();
        };
        page += "<tr><td class=\"label\"><a href=\"" +
                EscapeAttribute(std::string(kOpenLink) + text("docID")) + "\">" +
                EscapeText(text("docTitle")) + "</a></td><td>" +
                ConnectionHTML(text("hasConnected")) + "</td></tr>";
      }
    return page + "</table></BODY></HTML>";
  }
};

// Panel of the offline copies: its page shows where the local copy and the remote one are, and
// offers to go back online.
class COfflineTrackerUI : public CReviewPanelBase {
 public:
  using CReviewPanelBase::CReviewPanelBase;

 protected:
  std::string BuildSelectionPage(const std::string& url, bool useFeed,
                                 std::int32_t index) override {
    CAgg* content = SelectedContent(url, useFeed, index);
    if (content == nullptr) return {};
    CAgg& item = *content;
    std::string page = std::string(kPageStyle) + Heading(item);
    if (useFeed || index < 0)
      return page + "<p>" + EscapeText(feed_access::Text(item, "Description")) +
             "</p></BODY></HTML>";
    const std::string id = Field(item, "docID");
    page += "<table>" + Row(IDS_REVIEW_PANEL_LOCATION, EscapeText(Field(item, "location"))) +
            Row(IDS_REVIEW_PANEL_REMOTE_URL, EscapeText(Field(item, "remoteURL"))) + "</table><p>";
    // Navigate passes this id to GoBackOnline, which uses it as the key of the offline record.
    page += Action(kOnlineLink, id, IDS_REVIEW_PANEL_ONLINE);
    // As with "isOffline" on the review page, the field's text is itself the link's address, and
    // empty text means no link.
    if (!Field(item, "isOnline").empty())
      page += " &nbsp; <a href=\"" + EscapeAttribute(Field(item, "isOnline")) + "\">" +
              EscapeText(TrackerText(IDS_REVIEW_PANEL_ONLINE_REVIEW)) + "</a>";
    return page + "</p></BODY></HTML>";
  }

  // Opens the local copy by its path, where the base class would look for a workflow record by
  // "docID". An item without a location does nothing.
  void OnActivateItem(const std::string& url, std::int32_t index) override {
    CResourceManager* manager = CResourceManager::Get();
    if (manager == nullptr || index < 0) return;
    const std::string local = Field(manager->GetItemContentByURL(url, index), "location");
    if (!local.empty()) gHost.verdView->OpenDocInWindow(local.c_str());
  }
};

}  // namespace

// Can be called more than once: a name already in the registry keeps the panel it has. The
// registry takes over each new panel, and the name it is registered under is also the one its
// constructor gets, so the two have to stay alike.
void RegisterReviewPanels() {
  FeedUIRegistry& registry = FeedUIRegistry::Instance();
  const std::string base = review_keys::kUINamespace;
  if (!registry.Has(base + "ReviewTracker"))
    registry.Register(base + "ReviewTracker",
                      std::make_unique<CReviewTrackerUI>(base + "ReviewTracker"));
  if (!registry.Has(base + "ServerTracker"))
    registry.Register(base + "ServerTracker",
                      std::make_unique<CServerTrackerUI>(base + "ServerTracker"));
  if (!registry.Has(base + "OfflineTracker"))
    registry.Register(base + "OfflineTracker",
                      std::make_unique<COfflineTrackerUI>(base + "OfflineTracker"));
}

}  // namespace vidadi
