/*
 * Answers the tracker's questions about a feed by looking it up by URL in the resource manager,
 * and holds the bound item, the selection and the views of one panel. Selecting shows a page,
 * records the selection and then activates the panel, while Attach builds the views once and hooks
 * their links to Navigate. Grouping, sorting and read state come from Inbox extensions inside the
 * feed data. As a resource id -1 means that none was found; as an item index it means the feed or
 * group rather than one item.
 */
#include "tracker/feedui/rss_feed_ui.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "net/http/open_link_url.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "sync/manager/resource_manager.h"
#include "tracker/feedui/feed_access.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/pages/html_text.h"
#include "tracker/views/tracker_views.h"
#include "ui/views/view_suites.h"

namespace vidadi {

namespace {

constexpr std::size_t kShortTitle = 45;  // longer URLs are cut for a list
constexpr std::size_t kLastBreak = 54;   // ... before a word break up to here
constexpr std::size_t kLongestCut = 55;  // ... else after this many characters

// Does nothing when the host offers no base view suite.
void SetViewShown(VXView view, bool shown) {
  if (const VXBaseViewSuite* views = GetBaseViewSuite()) views->SetVisible(view, shown);
}

// Characters at which GetFeedTitle may cut a long URL; the break character itself is dropped from
// the title.
bool IsBreakChar(char c) {
  return c == ' ' || c == '/' || c == '?' || c == '&' || c == '=' || c == '-' || c == '.' ||
         c == '_' || c == '\t';
}

}  // namespace

CRSSFeedUI::CRSSFeedUI(std::string name) : name_(std::move(name)) {}

CRSSFeedUI::~CRSSFeedUI() {
  std::error_code ignored;  // a page that cannot go is left to the folder's removal
  // The error_code overload reports failure instead of throwing, which matters because an
  // exception leaving a destructor ends the program.
  if (!pageFile_.empty()) std::filesystem::remove(pageFile_, ignored);
}

std::string CRSSFeedUI::GetName() const { return name_; }

VerdMenu CRSSFeedUI::GetInitiateMenu() { return nullptr; }

CResourceManager* CRSSFeedUI::Manager() { return CResourceManager::Get(); }

// Answers -1 without a manager or for an empty URL, so callers can test the id alone.
std::int32_t CRSSFeedUI::GetResourceId(const std::string& url) {
  CResourceManager* manager = Manager();
  return manager == nullptr || url.empty() ? -1 : manager->GetId(url, true);
}

bool CRSSFeedUI::IsBadFeed(const std::string& url) {
  const std::int32_t id = GetResourceId(url);
  // An id other than -1 implies that GetResourceId found a manager, which is why Manager() is used
  // here without its own null test. A feed with no id does not count as bad.
  return id != -1 && Manager()->GetResourceType(id) == 0;
}

void CRSSFeedUI::BindFeedItem(const std::string& url, std::int32_t index) {
  boundURL_ = url;
  // An item binding and a group binding exclude each other: this one clears the group, and
  // BindFeedGroup sets the index to -1.
  boundGroup_.clear();
  boundIndex_ = index;
  boundId_ = GetResourceId(url);
}

void CRSSFeedUI::BindFeedGroup(const std::string& url, const std::string& group) {
  boundURL_ = url;
  boundGroup_ = group;
  boundIndex_ = -1;
  boundId_ = GetResourceId(url);
}

// ---- selection ----

void CRSSFeedUI::OnSelectFeed(std::int32_t parent, const std::string& url, bool selected) {
  if (selected) {
    // The page is requested before the selection fields change, so during this call selectedURL_
    // still names the former selection.
    ShowPage(url, false, -1);
    selectedURL_ = url;
    selectedIndex_ = -1;
    selectedId_ = GetResourceId(url);
    parentId_ = parent;
  } else {
    selectedURL_.clear();
    selectedIndex_ = -1;
  }
  // Runs on deselection too: the panel stays visible and active with nothing selected.
  Activate();
}

void CRSSFeedUI::OnSelectItem(std::int32_t parent, const std::string& url, std::int32_t index,
                              bool selected) {
  if (selected) {
    ShowPage(url, false, index);
    selectedURL_ = url;
    selectedIndex_ = index;
    selectedId_ = GetResourceId(url);
    parentId_ = parent;
  } else {
    selectedURL_.clear();
    selectedIndex_ = -1;
    selectedId_ = -1;
  }
  Activate();
}

void CRSSFeedUI::OnSelectGroup(std::int32_t parent, const std::string& url,
                               const std::string& group, bool selected) {
  if (selected) {
    // A group has no page of its own by index; it asks for one with useFeed set and index -1.
    ShowPage(url, true, -1);
    selectedURL_ = url;
    selectedIndex_ = -1;
    boundGroup_ = group;
    selectedId_ = GetResourceId(url);
    parentId_ = parent;
  } else {
    selectedURL_.clear();
    selectedIndex_ = -1;
    selectedId_ = -1;
  }
  Activate();
}

// ---- removal and opening ----

bool CRSSFeedUI::OnDeleteFeed(std::int32_t parent, const std::string& url) {
  CResourceManager* manager = Manager();
  // The feed is removed from under `parent` only, the container the caller names.
  if (manager != nullptr) manager->RemoveResource(parent, GetResourceId(url));
  return true;
}

void CRSSFeedUI::OnActivateItem(const std::string& url, std::int32_t index) {
  CResourceManager* manager = Manager();
  if (manager == nullptr) return;
  CAgg& content =
      index < 0 ? manager->GetContentByURL(url) : manager->GetItemContentByURL(url, index);
  // The link is resolved and checked against the feed's URL; an empty result means it may not be
  // followed, and nothing opens.
  const std::string link = pages::SafeLink(feed_access::Text(content, "Link"), url);
  if (!link.empty()) OpenLinkURL(link.c_str());
}

bool CRSSFeedUI::HasLink(const std::string& url, std::int32_t index) {
  CResourceManager* manager = Manager();
  if (manager == nullptr || url.empty()) return false;
  CAgg& content =
      index < 0 ? manager->GetContentByURL(url) : manager->GetItemContentByURL(url, index);
  // Looks at the same text OnActivateItem starts from, before SafeLink has judged it.
  return !feed_access::Text(content, "Link").empty();
}

// ---- titles ----

std::string CRSSFeedUI::GetFeedTitle(const std::string& url) {
  CResourceManager* manager = Manager();
  std::string title;
  if (manager != nullptr && !url.empty())
    title = feed_access::Text(manager->GetContentByURL(url), "Title");
  if (!title.empty()) return title;
  if (url.size() <= kShortTitle) return url;
  // Example: a 60-character URL with its first break at index 48 keeps characters 0 to 47 and
  // gains "...", 51 in all. With no break from index 45 to 54 it keeps 55 characters, 58 with the
  // dots.
  std::size_t cut = kLongestCut;
  for (std::size_t i = kShortTitle; i <= kLastBreak && i < url.size(); ++i)
    if (IsBreakChar(url[i])) {
      cut = i;
      break;
    }
  return url.substr(0, cut) + "...";
}

std::string CRSSFeedUI::GetItemTitle(const std::string& url, std::int32_t index) {
  CResourceManager* manager = Manager();
  if (manager == nullptr || url.empty()) return {};
  CAgg& item = manager->GetItemContentByURL(url, index);
  std::string title = feed_access::Text(item, "Title");
  if (!title.empty()) return title;
  // Descriptions may hold HTML, while a title is shown as plain text.
  return pages::StripMarkup(feed_access::Text(item, "Description"));
}

std::string CRSSFeedUI::GetGroupTitle(const std::string& url, const std::string& group) {
  CResourceManager* manager = Manager();
  const std::int32_t id = GetResourceId(url);
  // The group's name is used only while the feed has an id and is cached; otherwise the feed's URL
  // stands in.
  return manager != nullptr && id != -1 && manager->IsCached(id) ? group : url;
}

std::string CRSSFeedUI::GetFeedTip(const std::string& url) {
  if (IsBadFeed(url)) {
    // A bad feed shows the error text instead of a title. The bytes are copied into the returned
    // string, with their length, while `tip` is still alive.
    const CHostText tip(IDS_INBOX_ERROR_TIP);
    std::size_t n = 0;
    const char* bytes = const_cast<CHostText&>(tip).GetBytesWithEncodingArg(
        &n, HostTextForm::kUnicode, kUnicodeUTF8);
    return bytes == nullptr ? std::string() : std::string(bytes, n);
  }
  return GetFeedTitle(url);
}

// ---- the pane ----

bool CRSSFeedUI::Attach(VXView pane) {
  const VXContainerViewSuite* containers = nullptr;
  const VXTrackerFrameSuite* frame = GetTrackerFrameSuite();
  // Views are built only while container_ is null, so later calls just activate the panel. A null
  // pane or a missing tracker frame suite skips the building but still activates and answers true;
  // only a missing container suite answers false.
  if (container_ == nullptr && pane != nullptr && frame != nullptr) {
    containers = GetContainerViewSuite();
    if (containers == nullptr) return false;
    container_ = containers->NewTableContainer(pane);
    containers->SetColumnCount(container_, 1);
    page_ = frame->NewHTMLView(container_, 0);
    // The lambda captures nothing so that it can serve as a plain function pointer; the panel
    // travels as the client pointer, so it must live as long as the view can call back.
    frame->SetNavigationProc(
        page_,
        [](const char* url, void* client) {
          // A navigation procedure answers false: the page stays where it is.
          return Guarded(false, WarnOnError("move to another page of the feed", ""),
                         [&] { return static_cast<CRSSFeedUI*>(client)->Navigate(url); });
        },
        this);
    pane_ = pane;
  }
  Activate();
  return true;
}

void CRSSFeedUI::Hide() {
  if (container_ != nullptr) SetViewShown(container_, false);
}

void CRSSFeedUI::Detach() {
  // The handles are only forgotten, not destroyed here; a null container_ is what makes the next
  // Attach build new views.
  container_ = nullptr;
  page_ = nullptr;
  pane_ = nullptr;
}

void CRSSFeedUI::Activate() {
  // A panel that was never attached has no container to show, but still becomes the registry's
  // active one.
  if (container_ != nullptr) SetViewShown(container_, true);
  FeedUIRegistry::Instance().SetActive(this);
}

void CRSSFeedUI::Deactivate() { Hide(); }

bool CRSSFeedUI::Navigate(const char* url) {
  if (url == nullptr) return false;
  ++linkCount_;
  // Relative links are resolved against the selected feed. The answer is true for every non-null
  // URL, even when OpenPageLink opens nothing.
  OpenPageLink(url, selectedURL_);
  return true;
}

void CRSSFeedUI::OpenPageLink(const std::string& link, const std::string& base) {
  // Searching backwards from position 0 tests the prefix only. Mail links return here in either
  // case, since they are not meant for the web link check below.
  if (link.rfind("mailto:", 0) == 0) {
    if (gHost.webLink) gHost.webLink->OpenURL(nullptr, link.c_str(), 0, nullptr);
    return;
  }
  // Pages carry only links that may be followed; a page a feed could still
  // bend (a relative or local address) is refused here again.
  const std::string safe = pages::SafeLink(link, base);
  if (!safe.empty()) OpenLinkURL(safe.c_str());
}

// ---- grouping, sorting, read state ----

bool CRSSFeedUI::ShouldFilterFeed(CAgg& feed) { return feed_access::ItemCount(feed) == 0; }

std::vector<std::string> CRSSFeedUI::GroupItem(CAgg& feed, CAgg& item) {
  std::vector<std::string> names;
  // groupBy comes in two shapes: a dictionary with an array of names under the grouping key, or a
  // single name. Any other content under that key means no grouping.
  CAgg* groupBy = feed_access::Extension(feed, feed_access::InboxKey("groupBy"));
  if (groupBy == nullptr) return {};
  if (groupBy->GetKind() == kAggStringDict) {
    const std::string grouping = feed_access::InboxKey("grouping");
    if (!groupBy->HasEntryByName(grouping.c_str())) return {};
    CAgg& list = groupBy->EntryByName(grouping.c_str());
    if (list.GetKind() != kAggArray) return {};
    for (std::size_t i = 0; i < list.AsArray().size(); ++i)
      names.push_back(feeds::Utf8(list.AsArray()[i]));
  } else {
    names.push_back(feeds::Utf8(*groupBy));
  }
  std::vector<std::string> path;
  for (const std::string& name : names) {
    if (name.empty()) continue;
    if (item.GetKind() == kAggAtomDict) {
      CachedAtom key(name.c_str());
      // The item's own key wins over an extension of the same name, even if its text is empty.
      // Names found in neither place add no level: with names "a" and "b" and an item that has
      // only a = "x", the path is {"x"}.
      if (item.HasEntryByAtom(key.Get())) {
        path.push_back(feeds::TextAt(item, key));
        continue;
      }
    }
    if (feed_access::Extension(item, name) != nullptr)
      path.push_back(feed_access::ExtensionText(item, name));
  }
  return path;
}

// Reads the same two shapes as GroupItem but looks at the feed alone, so an item of a grouped feed
// can still get an empty path.
bool CRSSFeedUI::ShouldGroup(CAgg& feed) {
  CAgg* groupBy = feed_access::Extension(feed, feed_access::InboxKey("groupBy"));
  if (groupBy == nullptr) return false;
  if (groupBy->GetKind() == kAggStringDict) {
    const std::string grouping = feed_access::InboxKey("grouping");
    if (!groupBy->HasEntryByName(grouping.c_str())) return false;
    CAgg& list = groupBy->EntryByName(grouping.c_str());
    return list.GetKind() == kAggArray && !list.AsArray().empty();
  }
  return !feeds::Utf8(*groupBy).empty();
}

std::vector<std::int32_t> CRSSFeedUI::SortItems(CAgg& feed, CAgg& items) {
  // Items that are not an array give an empty order; otherwise the result holds each index once,
  // starting in feed order.
  const std::size_t count = items.GetKind() == kAggArray ? items.AsArray().size() : 0;
  std::vector<std::int32_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<std::int32_t>(i);
  const std::string sortBy = feed_access::ExtensionText(feed, feed_access::InboxKey("sortBy"));
  if (sortBy.empty() || count < 2) return order;
  CachedAtom key(sortBy.c_str());
  // Sort texts are read once up front, so the comparison does no lookups. An item that is not an
  // atom dictionary keeps an empty text and sorts first.
  std::vector<std::string> values(count);
  for (std::size_t i = 0; i < count; ++i)
    if (CAgg& item = items.AsArray()[i]; item.GetKind() == kAggAtomDict)
      values[i] = feeds::TextAt(item, key);
  // Equal values keep the feed's order.
  std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
    // Compares text, not numbers, so "10" comes before "9". Example: values "b", "a", "", "a" give
    // the order 2, 1, 3, 0.
    return values[static_cast<std::size_t>(a)] < values[static_cast<std::size_t>(b)];
  });
  return order;
}

bool CRSSFeedUI::ShouldMarkUnread(CAgg& feed) {
  // The last argument is the default: a feed without the extension keeps read states.
  return feed_access::ExtensionBool(feed, feed_access::InboxKey("markUnread"), true);
}

// Depends on the selection, not on the bound feed; deselecting clears selectedURL_ and so turns
// conversion off.
bool CRSSFeedUI::CanConvertToPDF() { return !selectedURL_.empty() && !IsBadFeed(selectedURL_); }

}  // namespace vidadi
