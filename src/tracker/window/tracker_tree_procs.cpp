// What the tree asks the tracker: each node's text, tip, icon and style,
// and what the user does to nodes.
#include "core/host/host_error.h"
#include "core/host/user_report.h"
#include "core/icons/state_icons.h"
#include "core/warnings/warning_channel.h"
#include "tracker/data/tracker_data.h"
#include "tracker/views/tracker_views.h"
#include "tracker/window/vx_tracker.h"

namespace vidadi {

namespace {

/// Rows show at most this many characters of a title (a feed may send a
/// megabyte of title); the tip shows more.
constexpr std::size_t kRowCharacters = 300;
constexpr std::size_t kTipCharacters = 2000;
constexpr const char* kFallbackIcon = "C_PDF_Md_N.png";

CVXTracker& Tracker(void* client) { return *static_cast<CVXTracker*>(client); }

/// The text cut to a number of characters (not bytes: UTF-8 sequences stay
/// whole), with an ellipsis when cut.
std::string Cut(std::string text, std::size_t characters) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count++ == characters) {
      text.resize(i);
      return text + "\xE2\x80\xA6";
    }
  }
  return text;
}

thread_local std::string gText;  // what the last text procedure handed out
thread_local std::string gTip;

}  // namespace

void CVXTracker::InstallTreeProcs(VXView tree) {
  VXTreeProcs procs{};
  procs.size = sizeof procs;
  procs.text = [](VXTreeNode node, void* client) -> const char* {
    // A text procedure answers: an empty row.
    return Guarded(static_cast<const char*>(""),
                   WarnOnError("write a row of the Review Tracker", ""), [&]() -> const char* {
                     CTrackerData* item = Tracker(client).ItemOf(node);
                     gText =
                         item == nullptr ? std::string() : Cut(item->GetTitle(), kRowCharacters);
                     return gText.c_str();
                   });
  };
  procs.helpText = [](VXTreeNode node, void* client) -> const char* {
    // A tip procedure answers: no tip.
    return Guarded(static_cast<const char*>(""),
                   WarnOnError("write a tip of the Review Tracker", ""), [&]() -> const char* {
                     CTrackerData* item = Tracker(client).ItemOf(node);
                     gTip =
                         item == nullptr ? std::string() : Cut(item->GetHelpText(), kTipCharacters);
                     return gTip.c_str();
                   });
  };
  procs.icon = [](VXTreeNode node, void* client) -> VerdIcon {
    // An icon procedure answers: no icon.
    return Guarded(static_cast<VerdIcon>(nullptr),
                   WarnOnError("draw a row's icon in the Review Tracker", ""), [&] {
                     CTrackerData* item = Tracker(client).ItemOf(node);
                     VerdIcon icon = item == nullptr ? nullptr : item->GetIcon();
                     return icon != nullptr ? icon : GetCachedIcon(kFallbackIcon);
                   });
  };
  procs.style = [](VXTreeNode node, void* client) -> std::uint32_t {
    // A style procedure answers: the plain style.
    return Guarded(
        0u, WarnOnError("style a row of the Review Tracker", ""), [&]() -> std::uint32_t {
          CTrackerData* item = Tracker(client).ItemOf(node);
          if (item == nullptr) return 0;
          const bool bold =
              (item->GetKind() == TrackerKind::kArticle && !item->IsRead()) ||
              (item->GetKind() == TrackerKind::kResource && item->GetUnreadCount() > 0) ||
              item->IsHighlighted();
          return bold ? kVXTreeStyleBold : 0;
        });
  };
  procs.canSelect = [](VXTreeNode node, void* client) {
    // A selection check answers: not selectable.
    return Guarded(false,
                   WarnOnError("ask whether a row of the Review Tracker can be selected", ""), [&] {
                     CTrackerData* item = Tracker(client).ItemOf(node);
                     return item != nullptr && item->CanSelect();
                   });
  };
  procs.selectionChanged = [](VXTreeNode node, bool selected, void* client) {
    // A notification of the tree: the details pane keeps what it showed.
    Guarded(0, WarnOnError("show the chosen row of the Review Tracker", ""), [&] {
      Tracker(client).OnSelectionChanged(Tracker(client).ItemOf(node), selected);
      return 0;
    });
  };
  procs.nodeDeleted = [](VXTreeNode node, void* client) {
    // A destructor's failure cannot stop the node going; the item goes too.
    Guarded(0, WarnOnError("let go of a row of the Review Tracker", ""), [&] {
      CVXTracker& tracker = Tracker(client);
      CTrackerData* item = tracker.ItemOf(node);
      if (item == nullptr) return 0;
      GetTreeViewSuite()->SetNodeData(tracker.TreeView(), node, nullptr);
      delete item;
      return 0;
    });
  };
  procs.contextMenu = [](VXTreeNode /*node*/, void* client) -> VerdMenu {
    // A menu procedure answers: no menu.
    return Guarded(static_cast<VerdMenu>(nullptr),
                   WarnOnError("make a row's menu in the Review Tracker", ""), [&]() -> VerdMenu {
                     CTrackerData* item = Tracker(client).Selected();
                     return item == nullptr ? nullptr : item->GetContextMenu();
                   });
  };
  procs.open = [](VXTreeNode node, void* client) {
    Guarded(0, ReportToUser, [&] {
      if (CTrackerData* item = Tracker(client).ItemOf(node)) item->Open();
      return 0;
    });
  };
  procs.canDelete = [](void* client) {
    // An enable check, asked at every update: nothing can be deleted, not a failure to repeat in
    // the log.
    return Guarded(false, [&] {
      CTrackerData* item = Tracker(client).Selected();
      return item != nullptr && item->CanRemove();
    });
  };
  procs.deleteSelection = [](void* client) {
    return Guarded(false, ReportToUser, [&] { return Tracker(client).RemoveSelected(); });
  };
  procs.key = [](std::int32_t code, void* client) {
    if (code != kVXTreeKeySpace) return false;
    // A key procedure: the selection stays where it is.
    Guarded(0, WarnOnError("handle a key in the Review Tracker", ""), [&] {
      Tracker(client).SelectNextUnread();
      return 0;
    });
    return true;
  };
  procs.fetchChildren = [](VXTreeNode node, void* client) {
    // A fetch procedure: the node shows no children and is asked again when opened.
    Guarded(0, WarnOnError("read the children of a row of the Review Tracker", ""), [&] {
      Tracker(client).BuildFeedChildren(node);
      return 0;
    });
  };
  procs.canDrop = [](std::int32_t position, VXTreeNode target, void* client) {
    // A drop check, asked at every move of a drag: nothing can be dropped there, not a failure to
    // repeat in the log.
    return Guarded(false, [&] { return Tracker(client).DropSelected(position, target, false); });
  };
  procs.drop = [](std::int32_t position, VXTreeNode target, void* client) {
    return Guarded(false, ReportToUser,
                   [&] { return Tracker(client).DropSelected(position, target, true); });
  };
  GetTreeViewSuite()->SetProcs(tree, &procs, this);
}

}  // namespace vidadi
