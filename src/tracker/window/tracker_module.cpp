/*
 * Keeps the containers and sources registered for the tracker window and connects the window to
 * the menu, the comments toolbar and outside callers. Registrations can arrive before the window
 * exists: they are stored in the module and, when a window is open, also passed straight to it.
 * ShowTracker replays the stored lists into each newly opened window. The Soap functions check
 * their records and then join the same paths as the C++ calls.
 */
#include "tracker/window/tracker_module.h"

#include <memory>
#include <vector>

#include <algorithm>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/icons/state_icons.h"
#include "core/module/module.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "string_ids.h"
#include "sync/manager/resource_manager.h"
#include "tracker/window/vx_tracker.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/menu_holds.h"

namespace vidadi::tracker_module {

namespace {

constexpr const char* kCommentsMenu = "Vidadi:TopLevelMenuComments";
constexpr const char* kTrackerItem = "Vidadi:ReviewTracker";
constexpr const char* kPanelToolbar = "CommentPanelToolbar";
constexpr const char* kTrackerButton = "Vidadi:ReviewTrackerButton";
/// The resource type of a feed the plug-in makes itself.
constexpr std::int32_t kOwnContent = 11;

// Lives independently of the window: closing the tracker keeps both lists, so the next opening can
// fill a new window from them.
class CTrackerModule : public CModule {
 public:
  std::vector<TrackerContainer> containers;  // in display order
  std::vector<TrackerSource> sources;        // in arrival order
};

// Gives the pointer itself, so that callers can test or reset the module without creating it.
std::unique_ptr<CTrackerModule>& Module() {
  static std::unique_ptr<CTrackerModule> module;
  return module;
}

// Creates the module on demand, so a registration that comes before CreateTrackerModule is kept
// too.
CTrackerModule& Get() {
  if (!Module()) Module() = std::make_unique<CTrackerModule>();
  return *Module();
}

// A null text gives an empty string, which lets SoapRegisterContainer take a record without a
// title.
std::string Utf8OfText(SXText text) {
  if (text == nullptr) return {};
  CHostText copy(text);
  std::size_t n = 0;
  const char* bytes = copy.GetBytesWithEncodingArg(&n, HostTextForm::kUnicode, kUnicodeUTF8);
  return bytes == nullptr ? std::string() : std::string(bytes, n);
}

}  // namespace

bool CreateTrackerModule() {
  Get();
  // Comments > Review Tracker opens the window (also "verdant:" links
  // naming the item, through the viewer's dispatch of menu items).
  return Guarded(false, WarnOnError("make the Review Tracker menu item", ""), [] {
    const VerdViewTable& view = *gHost.verdView.table;
    const StMenuHold menu(view.AcquireMenuByName(view.GetMenubar(), kCommentsMenu));
    if (menu.get() == nullptr) return true;  // a batch run has no menus
    AddMenuSeparator(menu.get(), kVerdMenuEnd);
    AddMenuItem(menu.get(), kTrackerItem, IDS_PANEL_REVIEW_TRACKER,
                {.execute =
                     [](void*) {
                       // The viewer calls this procedure, so an error is reported to the user
                       // here, where the command ends.
                       Guarded(0, ReportToUser, [] {
                         OpenReviewTracker();
                         return 0;
                       });
                     },
                 .enable =
                     [](void*) {
                       // The same condition that ShowTracker checks first, so the item is grey
                       // when opening would be refused for that reason.
                       CResourceManager* manager = CResourceManager::Get();
                       return manager != nullptr && manager->needSynchronizer();
                     }},
                nullptr, kVerdMenuEnd, nullptr);
    // And a button on the comments panel's toolbar.
    if (VerdToolbar toolbar = view.GetToolbarByName(kPanelToolbar)) {
      VerdToolButton button = view.NewToolButton(gHost.core->InternAtom(kTrackerButton), false);
      // Without the icon the button is still added, with its label and help text.
      if (VerdIcon icon = GetCachedIcon("A_ReviewTracker_Lg_N.png"))
        view.SetToolButtonIcon(button, icon);
      const std::string label = TrackerText(IDS_PANEL_REVIEW_TRACKER);
      view.SetToolButtonLabel(button, label.c_str(), 0);
      view.SetToolButtonHelpText(button, label.c_str());
      view.SetToolButtonExecuteProc(
          button,
          [](void*) {
            Guarded(0, ReportToUser, [] {
              OpenReviewTracker();
              return 0;
            });
          },
          nullptr);
      view.AddToolbarButton(toolbar, button, kVerdToolbarAfter, nullptr);
    }
    return true;
  });
}

bool DestroyTrackerModule() {
  // The window closes first, while the module it was filled from still exists.
  CVXTracker::Close();
  Module().reset();
  return true;
}

// Containers with a positive order come first, ascending; those with zero or less follow in order
// of arrival. With 10, 20 and 0 stored, a new 15 goes before the 20, and a second 20 goes after
// the first but before the 0.
void RegisterContainer(const TrackerContainer& container) {
  CTrackerModule& module = Get();
  // The open window is served before the list changes, so an error there leaves the stored list as
  // it was.
  if (CVXTracker* tracker = CVXTracker::Get()) tracker->AddContainer(container);
  auto& list = module.containers;
  auto at = list.end();
  if (container.order > 0)
    at = std::find_if(list.begin(), list.end(), [&](const TrackerContainer& stored) {
      return stored.order <= 0 || stored.order > container.order;
    });
  list.insert(at, container);
}

void RegisterSource(const TrackerSource& source) {
  CTrackerModule& module = Get();
  if (CVXTracker* tracker = CVXTracker::Get()) tracker->PlaceSource(source);
  module.sources.push_back(source);
}

// Content goes straight to the manager and is not stored in the module: with no window open, or
// for id -1, it is dropped.
void SetFeedContent(std::int32_t id, CAgg feed) {
  CVXTracker* tracker = CVXTracker::Get();
  if (id == -1 || tracker == nullptr) return;
  tracker->manager().SetContent(id, std::move(feed), kOwnContent);
}

// Prefers the root of a container in the open window; otherwise the manager is asked to create the
// root for the URN. Answers -1 when there is no manager.
std::int32_t ContainerRootId(const std::string& urn) {
  if (CVXTracker* tracker = CVXTracker::Get())
    if (const CVXTracker::Container* container = tracker->FindContainer(urn);
        container != nullptr && container->rootId != -1)
      return container->rootId;
  CResourceManager* manager = CResourceManager::Get();
  return manager == nullptr ? -1 : manager->CreateRootResource(urn);
}

// Tests the pointer directly, because Get would create the module just to answer the question.
bool IsTrackerOpen() { return Module() != nullptr && CVXTracker::Get() != nullptr; }

// False means that the window could not be shown: no manager, no synchronizer needed, or a failed
// opening. Closing succeeds even when no window is open.
bool ShowTracker(const std::string& urn, bool show) {
  CResourceManager* manager = CResourceManager::Get();
  if (manager == nullptr || !manager->needSynchronizer()) return false;
  if (!show) {
    CVXTracker::Close();
    return true;
  }
  // An open window already has the registrations, since RegisterContainer and RegisterSource pass
  // them on as they come; it only needs the selection and the focus.
  if (CVXTracker* open = CVXTracker::Get()) {
    if (!urn.empty()) open->SelectContainer(urn);
    open->BringToFront();
    return true;
  }
  if (!CVXTracker::Open()) return false;
  CVXTracker& tracker = *CVXTracker::Get();
  CTrackerModule& module = Get();
  // A copy of the list is walked, because a registration made during AddContainer would insert
  // into the original and invalidate the loop's iterators.
  for (const TrackerContainer& container : std::vector(module.containers))
    tracker.AddContainer(container);
  tracker.AddDefaultContainer();
  // Sources follow all the containers, the default one included, so that the container a source
  // names is in place first. The selection comes last, once the window is filled.
  for (const TrackerSource& source : std::vector(module.sources)) tracker.PlaceSource(source);
  tracker.SelectContainer(urn);
  return true;
}

void SelectInTracker(const std::string& urn, const std::string& url, const std::string& fragment) {
  CVXTracker* tracker = CVXTracker::Get();
  if (tracker == nullptr) return;
  tracker->SelectContainer(urn);
  tracker->SelectURL(fragment.empty() ? url : url + "#" + fragment);
  tracker->BringToFront();
}

void OpenReviewTracker() { ShowTracker({}, true); }

void SoapRegisterContainer(const TrackerContainerRec* record) {
  // A table entry answers nothing; the container is not registered.
  Guarded(0, WarnOnError("register a container of the Review Tracker", ""), [&] {
    // The size must match exactly before any other field is read, as a caller built with another
    // layout would have its fields elsewhere.
    if (record == nullptr || record->size != sizeof(TrackerContainerRec) || record->urn == nullptr)
      return 0;
    RegisterContainer({record->urn, Utf8OfText(record->title), record->icon, record->order});
    return 0;
  });
}

void SoapRegisterSource(const TrackerSourceRec* record) {
  // A table entry answers nothing; the source is not registered.
  Guarded(0, WarnOnError("register a source of the Review Tracker", ""), [&] {
    // Both the container's URN and the source's URL are required; the callback and its data are
    // passed on as they are.
    if (record == nullptr || record->size != sizeof(TrackerSourceRec) ||
        record->containerURN == nullptr || record->url == nullptr)
      return 0;
    RegisterSource({record->containerURN, record->url, record->callback, record->clientData});
    return 0;
  });
}

void SoapSetFeed(std::int32_t id, SXCabinet cabinet) {
  // A table entry answers nothing; the feed keeps its old content.
  Guarded(0, WarnOnError("update a feed of the Review Tracker", ""), [&] {
    // SetFeedContent would drop the content in these cases too; testing first saves converting the
    // cabinet for nothing.
    if (id == -1 || cabinet == nullptr || CVXTracker::Get() == nullptr) return 0;
    CAgg feed;
    feed.AssignAtomCabinet(cabinet);
    SetFeedContent(id, std::move(feed));
    return 0;
  });
}

}  // namespace vidadi::tracker_module
