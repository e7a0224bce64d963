/*
 * Opens, lays out and tears down the tracker window, switches between its containers and hands the
 * selected row to its feed panel. Open makes the instance, whose constructor builds the views
 * before it registers with the resource manager, the panel registry and the idle timer. Host
 * callbacks find the instance through gTracker, which is null until the constructor returns and
 * again once Close begins. ActivateContainer empties the old container's tree, fills the new one
 * through Rebuild and blanks the page. A selection runs from OnSelectionChanged to the item, the
 * pane, the toolbar and the status line.
 */
#include "tracker/window/vx_tracker.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/icons/state_icons.h"
#include "core/text/host_text.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "string_ids.h"
#include "tracker/data/tracker_data.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/views/tracker_views.h"
#include "ui/views/view_suites.h"

namespace vidadi {

namespace {

namespace fs = std::filesystem;

// Set by Open and cleared by Close. The window, tab, click and idle procedures read this and not
// their client data, so a late call meets null and not a deleted object.
CVXTracker* gTracker = nullptr;

constexpr const char* kToolbarName = "INBOX:InboxToolBar";
constexpr const char* kPrefSection = "VXTracker";
constexpr const char* kSplitterKey = "PositionSplitter";
constexpr std::int32_t kDefaultSplitter = 360;
constexpr std::int32_t kIdleTicks = 60;  // the status line polls once a second
constexpr VXViewRect kDefaultFrame{100, 150, 1100, 850};

// Open tests this before it makes a window, because the code after it dereferences the suite
// pointers without checking them again.
bool AllSuites() {
  return GetWindowSuite() != nullptr && GetContainerViewSuite() != nullptr &&
         GetControlViewSuite() != nullptr && GetBaseViewSuite() != nullptr &&
         GetTreeViewSuite() != nullptr && GetTrackerFrameSuite() != nullptr;
}

}  // namespace

// The byte count n covers two bytes per UTF-16 unit, so 10 bytes make a string of 5 units. The
// result is a copy that outlives the local text; a failed conversion gives an empty string.
std::u16string TrackerUtf16(const std::string& utf8) {
  CHostText text(utf8.c_str(), utf8.size(), kUnicodeUTF8);
  std::size_t n = 0;
  const char* bytes = text.GetBytesWithEncodingArg(&n, HostTextForm::kUnicode, kUnicodeUTF16Native);
  if (bytes == nullptr) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(bytes), n / 2);
}

// Same path as TrackerUtf16, but n is used as it is, since UTF-8 units are single bytes.
std::string TrackerText(StringId id) {
  CHostText text(id);
  std::size_t n = 0;
  const char* bytes = text.GetBytesWithEncodingArg(&n, HostTextForm::kUnicode, kUnicodeUTF8);
  return bytes == nullptr ? std::string() : std::string(bytes, n);
}

namespace {

void SetShown(VXView view, bool shown) {
  if (view != nullptr) GetBaseViewSuite()->SetVisible(view, shown);
}

}  // namespace

CVXTracker* CVXTracker::Get() { return gTracker; }

bool CVXTracker::Open() {
  if (gTracker != nullptr) {
    gTracker->BringToFront();
    return true;
  }
  // Both checks come before the window is made, so a refusal here leaves nothing to undo.
  CResourceManager* manager = CResourceManager::Get();
  if (manager == nullptr || !AllSuites()) return false;
  const std::string title = TrackerText(IDS_REVIEW_TRACKER_NAME);
  VXWindow window = GetWindowSuite()->NewWindow(title.c_str());
  if (window == nullptr) return false;
  GetTrackerFrameSuite()->MakeFullWindow(window, &kDefaultFrame);
  gTracker = new CVXTracker(*manager, window);
  // Installed after gTracker is set, so that a close request has an instance to delete.
  GetWindowSuite()->SetEventProc(
      window,
      [](VXWindow, std::int32_t kind, void*) {
        // A window event procedure answers nothing; the window stays as the host left it.
        Guarded(0, WarnOnError("handle an event of the Review Tracker's window", ""), [&] {
          // The close box asks; the host's own end of the window has
          // destroyed it already.
          if (kind == kVXWindowCloseAsked) CVXTracker::Close();
          // Clearing window_ first makes the destructor skip its own SetEventProc and Destroy
          // calls on a window that no longer exists.
          if (kind == kVXWindowDestroyed && gTracker != nullptr) {
            gTracker->window_ = nullptr;
            CVXTracker::Close();
          }
          return 0;
        });
      },
      nullptr);
  gTracker->BringToFront();
  return true;
}

// The pointer is cleared before the delete, so callbacks that arrive during the destructor find no
// tracker. A second call deletes null, which does nothing.
void CVXTracker::Close() {
  CVXTracker* tracker = gTracker;
  gTracker = nullptr;
  delete tracker;
}

// The order matters: BuildViews hands tempFolder_ to the default panel, and the observers and the
// idle procedure come last so that their calls find finished views.
CVXTracker::CVXTracker(CResourceManager& manager, VXWindow window)
    : manager_(manager), window_(window) {
  MakeTempFolder();
  BuildViews();
  manager_.EnsureConnected();
  manager_.AddObserver(this);
  FeedUIRegistry::Instance().AddObserver(this);
  // The procedure ignores its argument; `this` is passed as the key by which the destructor
  // unregisters it.
  gHost.verdView->RegisterIdleProc(
      [](void*) {
        // An idle procedure: the status area is brought up to date at the next turn.
        Guarded(0, WarnOnError("update the Review Tracker's status", ""), [] {
          if (gTracker != nullptr) gTracker->UpdateStatusArea();
          return 0;
        });
      },
      this, kIdleTicks);
}

// Takes things down in dependency order: first the sources of callbacks, then the splitter place
// while its view can still be read, the rows, the content they use, the panels and buttons, the
// window and last the folder. Each guarded step stands alone, so an error in one does not skip the
// next.
CVXTracker::~CVXTracker() {
  // A destructor must not raise.
  Guarded(0, WarnOnError("close the Review Tracker", ""), [&] {
    gHost.verdView->UnregisterIdleProc(nullptr, this);
    return 0;
  });
  manager_.RemoveObserver(this);
  FeedUIRegistry::Instance().RemoveObserver(this);
  // A destructor must not raise; the splitter keeps its last saved place.
  Guarded(0, WarnOnError("keep the Review Tracker's splitter place", ""), [&] {
    if (splitter_ != nullptr)
      gHost.verdViewUI->SetPrefInt(kPrefSection, kSplitterKey,
                                   GetTrackerFrameSuite()->GetSplitterPosition(splitter_));
    return 0;
  });
  // The items go with their nodes while everything they use still stands.
  selected_ = nullptr;
  for (auto& container : containers_)
    if (container->tree != nullptr) {
      // ItemOf and RedrawNode work on current_->tree, so current_ follows the tree being emptied
      // in case removing a row leads back to them.
      current_ = container.get();
      // A destructor must not raise; the nodes go with the window.
      Guarded(0, WarnOnError("let go of the Review Tracker's rows", ""), [&] {
        GetTreeViewSuite()->RemoveAllNodes(container->tree);
        return 0;
      });
    }
  current_ = nullptr;
  // Released after the rows, whose items may still read this content. loaded_ is a set, so an id
  // is released once however often it was asked for.
  for (const std::int32_t id : loaded_) manager_.ReleaseContent(id);
  FeedUIRegistry::Instance().DetachAll();
  for (VerdToolButton button : buttons_)
    // A destructor must not raise.
    Guarded(0, WarnOnError("close the Review Tracker", ""), [&] {
      gHost.verdView->ReleaseToolButton(button);
      return 0;
    });
  if (window_ != nullptr)
    // A destructor must not raise.
    Guarded(0, WarnOnError("close the Review Tracker", ""), [&] {
      // The procedure is removed first so that this destruction is not reported back to the
      // handler that Open installed.
      GetWindowSuite()->SetEventProc(window_, nullptr, nullptr);
      GetWindowSuite()->Destroy(window_);
      return 0;
    });
  RemoveTempFolder();
}

void CVXTracker::MakeTempFolder() {
  // A folder of its own, readable by this user alone: pages and copies of
  // their supplements never sit in a shared, guessable place.
  std::error_code error;
  // mkdtemp writes the final name over the X characters in place, hence the modifiable string. If
  // it fails, tempFolder_ stays empty.
  std::string pattern = (fs::temp_directory_path(error) / "verdant-tracker-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) tempFolder_ = pattern;
}

void CVXTracker::RemoveTempFolder() {
  // An empty name means that no folder was made or that it has already gone; without this test
  // remove_all would be given an empty path.
  if (tempFolder_.empty()) return;
  std::error_code ignored;  // what cannot go is left to the system's cleaning
  fs::remove_all(tempFolder_, ignored);
  tempFolder_.clear();
}

// Splits the window in two: tabs over a flip container of trees on the left; toolbar, pane and
// status line on the right. The parents are made before their children, and the default panel is
// attached last because it needs pane_.
void CVXTracker::BuildViews() {
  const VXWindowSuite& windows = *GetWindowSuite();
  const VXContainerViewSuite& containers = *GetContainerViewSuite();
  const VXControlViewSuite& controls = *GetControlViewSuite();
  const VXTrackerFrameSuite& frame = *GetTrackerFrameSuite();
  const VXView content = windows.ContentView(window_);
  VXView left = nullptr;
  VXView right = nullptr;
  splitter_ = frame.NewSplitter(content, 0, &left, &right);
  tabs_ = frame.NewTabStrip(left, 0);
  leftFlip_ = containers.NewFlipContainer(left);
  toolbar_ = gHost.verdView->GetToolbarByName(kToolbarName);
  // A toolbar already registered under this name is reused. The buttons are installed before the
  // view that displays the toolbar is made.
  if (toolbar_ == nullptr) toolbar_ = gHost.verdView->NewToolbar(kToolbarName, "");
  InstallButtons();
  toolbarView_ = frame.NewToolbarView(right, 0, toolbar_);
  pane_ = containers.NewFlipContainer(right);
  emptyPage_ = containers.NewTableContainer(pane_);
  status_ = containers.NewTableContainer(right);
  // One column for each of the five children made below: icon, text, progress bar, spacer and open
  // button.
  containers.SetColumnCount(status_, 5);
  containers.SetMargins(status_, 4, 4, 4, 4);
  containers.SetSpacing(status_, 6);
  statusIcon_ = controls.NewPropertyButton(status_, 0);
  controls.SetClickProc(
      statusIcon_,
      [](VXView, void*) {
        // The selection is read at the time of the click, not when the procedure is installed.
        // With nothing selected the click does nothing and still counts as handled; an error is
        // reported to the user and gives false.
        return Guarded(false, ReportToUser, [] {
          if (gTracker != nullptr && gTracker->selected_ != nullptr)
            gTracker->OpenEnclosure(*gTracker->selected_);
          return true;
        });
      },
      nullptr);
  statusText_ = controls.NewStaticText(status_, 0);
  progress_ = frame.NewProgressBar(status_, 0);
  frame.NewSpacer(status_, 20, 2000);
  openButton_ = controls.NewPropertyButton(status_, 0);
  controls.SetLabel(openButton_, TrackerText(IDS_RSS_ENCLOSURE_OPEN_BUTTON).c_str());
  controls.SetClickProc(
      openButton_,
      [](VXView, void*) {
        return Guarded(false, ReportToUser, [] {
          if (gTracker != nullptr && gTracker->selected_ != nullptr)
            gTracker->OpenEnclosure(*gTracker->selected_);
          return true;
        });
      },
      nullptr);
  SetShown(status_, false);
  // Reads the place that the destructor saved under the same section and key; 360 serves when none
  // is stored.
  frame.SetSplitterPosition(
      splitter_, gHost.verdView->GetPrefInt(kPrefSection, kSplitterKey, kDefaultSplitter));
  CRSSFeedUI& panel = FeedUIRegistry::Instance().GetDefaultUI();
  panel.SetDestinationFolder(tempFolder_);
  panel.Attach(pane_);
}

void CVXTracker::BringToFront() {
  if (window_ != nullptr) GetTrackerFrameSuite()->Raise(window_);
}

// ---- containers ----

CVXTracker::Container* CVXTracker::FindContainer(const std::string& urn) {
  for (auto& container : containers_)
    if (container->urn == urn) return container.get();
  return nullptr;
}

// A URN is registered once: a second record with the same URN returns the existing container and
// its title, icon and order are ignored. The result is not null.
CVXTracker::Container* CVXTracker::AddContainer(const TrackerContainer& record) {
  if (Container* found = FindContainer(record.urn)) return found;
  auto made = std::make_unique<Container>();
  made->urn = record.urn;
  made->title = record.title;
  made->icon = record.icon;
  made->order = record.order;
  made->rootId = manager_.CreateRootResource(record.urn);
  // The reference stays good after the move and when the vector grows, because the container
  // itself lives on the heap and only its pointer moves.
  Container& container = *made;
  containers_.push_back(std::move(made));
  // A root id of -1 means there is no root resource. Such a container stays in the list without
  // tab, page or tree, and the code that selects, activates or fills containers passes over it.
  if (container.rootId != -1) BuildContainerViews(container);
  return &container;
}

void CVXTracker::AddDefaultContainer() {
  TrackerContainer record;
  record.urn = kSubscriptionsURN;
  record.title = TrackerText(IDS_RSS_INBOX_PANEL_NAME);
  Container* container = AddContainer(record);
  // This also marks a container that was registered earlier under the subscriptions URN, since
  // AddContainer then returns that one.
  container->isDefault = true;
  default_ = container;
}

void CVXTracker::BuildContainerViews(Container& container) {
  const VXContainerViewSuite& containers = *GetContainerViewSuite();
  container.tab = GetTrackerFrameSuite()->AddTab(
      tabs_, container.title.c_str(), container.icon,
      [](VXTab tab, void*) {
        // A tab procedure answers nothing; the shown container stays.
        Guarded(0, WarnOnError("show a tab of the Review Tracker", ""), [&] {
          if (gTracker == nullptr) return 0;
          // The procedure gets just the tab handle, so the container is found by comparing
          // handles.
          for (auto& each : gTracker->containers_)
            if (each->tab == tab) gTracker->ActivateContainer(each.get());
          return 0;
        });
      },
      nullptr);
  container.page = containers.NewTableContainer(leftFlip_);
  containers.SetColumnCount(container.page, 1);
  container.tree = GetTreeViewSuite()->Create(container.page, 0);
  InstallTreeProcs(container.tree);
  // Pages start hidden; ActivateContainer shows the one that becomes current.
  SetShown(container.page, false);
}

// Falls back to the first container that has a tree. With A (no tree), B and C in the list, an
// empty URN, an unknown one and "A" all give B, while "C" gives C. If none has a tree, nothing
// changes.
void CVXTracker::SelectContainer(const std::string& urn) {
  Container* chosen = urn.empty() ? nullptr : FindContainer(urn);
  if (chosen == nullptr || chosen->tree == nullptr)
    for (auto& container : containers_)
      if (container->tree != nullptr) {
        chosen = container.get();
        break;
      }
  if (chosen != nullptr) ActivateContainer(chosen);
}

// Keeps the rule that a container's rows exist while it is current: the old tree is emptied on
// leaving and the new one is built on arrival.
void CVXTracker::ActivateContainer(Container* container) {
  if (container == current_ || container == nullptr || container->tree == nullptr) return;
  if (current_ != nullptr) {
    // Deselect while the item still exists, because it goes with its node. selected_ is then
    // cleared here as well, since OnSelectionChanged keeps it when the item's CanSelect is false.
    if (selected_ != nullptr) OnSelectionChanged(selected_, false);
    selected_ = nullptr;
    GetTreeViewSuite()->RemoveAllNodes(current_->tree);
    // The map holds handles of the nodes just removed, so it must be emptied with them.
    current_->nodes.clear();
    SetShown(current_->page, false);
  }
  // Set before the tab is switched: if SetCurrentTab calls the tab procedure, the nested call
  // finds this container already current and returns at once.
  current_ = container;
  SetShown(container->page, true);
  GetTrackerFrameSuite()->SetCurrentTab(tabs_, container->tab);
  if (window_ != nullptr) GetTrackerFrameSuite()->SetWindowTitle(window_, container->title.c_str());
  Rebuild();
  FeedUIRegistry::Instance().GetDefaultUI().ShowBlankPage();
}

// A source whose container is unknown or has no root is dropped silently. The resource is added
// before the callback hears "resolve" and then "publish", and the callback runs only if a client
// is given too.
void CVXTracker::PlaceSource(const TrackerSource& source) {
  Container* container = FindContainer(source.containerURN);
  if (container == nullptr || container->rootId == -1) return;
  manager_.AddResource(container->rootId, source.url, 0, 0);
  if (source.callback != nullptr && source.client != nullptr) {
    source.callback(kTrackerEventResolve, source.client);
    source.callback(kTrackerEventPublish, source.client);
  }
}

// ---- selection, the pane and the status line ----

CTrackerData* CVXTracker::ItemOf(VXTreeNode node) {
  if (node == nullptr || current_ == nullptr) return nullptr;
  return static_cast<CTrackerData*>(GetTreeViewSuite()->GetNodeData(current_->tree, node));
}

void CVXTracker::RedrawNode(VXTreeNode node) {
  if (current_ != nullptr && node != nullptr) GetTreeViewSuite()->RedrawNode(current_->tree, node);
}

// Called for both halves of a selection change. A null item stands for no row and at most brings
// up the empty page.
void CVXTracker::OnSelectionChanged(CTrackerData* item, bool selected) {
  if (item == nullptr) {
    if (selected) SetShown(emptyPage_, true);
    return;
  }
  if (!item->IsAvailable()) {
    // Its feed is not at hand (gone from the synchronizer, or not read yet):
    // nothing of it is shown and nothing stays selected.
    item->Show(false);
    selected_ = nullptr;
    if (selected) SetShown(emptyPage_, true);
    GetTrackerFrameSuite()->RefreshToolbarView(toolbarView_);
    return;
  }
  if (selected) {
    // Set before the calls below, so that code asking Selected() during them gets the new item.
    selected_ = item;
    item->NotifySelected(true);
    item->ShowInPane(pane_);
    GetTrackerFrameSuite()->RefreshToolbarView(toolbarView_);
    UpdateStatusArea();
    item->Show(true);
    return;
  }
  // A deselection that arrives late must not undo a newer selection: after B is selected, a
  // deselect of A finds A != selected_ and changes nothing.
  if (item == selected_ && item->CanSelect()) {
    item->Show(false);
    selected_ = nullptr;
    GetTrackerFrameSuite()->RefreshToolbarView(toolbarView_);
  }
}

// The first request asks the manager and stores the answer. A count of 0 is stored too, so feeds
// without unread articles are not counted again.
std::int32_t CVXTracker::UnreadCount(std::int32_t id) {
  const auto found = unread_.find(id);
  if (found != unread_.end()) return found->second;
  const std::int32_t count = manager_.GetUnreadCount(id);
  unread_[id] = count;
  return count;
}

void CVXTracker::SetStatusText(const std::string& text) {
  // The converted string is a temporary that lives until SetText returns.
  GetControlViewSuite()->SetText(statusText_, TrackerUtf16(text).c_str());
}

}  // namespace vidadi
