#pragma once
// Views of the feed and review tracker window: a tree of nodes whose
// texts, icons and styles the owner answers when the tree draws them, a tab
// strip, a splitter, a view of one plug-in toolbar, a progress bar, a
// spacer and an HTML page view. They are served by the basic suite
// (verd_toolkit_suites.h) like the other view suites and live inside
// containers of verd_view_suites.h. Every operation runs on the main thread;
// a handle that is not live, or of another kind, raises kErrBadParameter.

#include <cstddef>
#include <cstdint>

#include "verd_icons.h"
#include "verd_menus.h"
#include "verd_toolbars.h"
#include "verd_types.h"
#include "verd_view_suites.h"

VERD_DECLARE_HANDLE(VXTreeNode);  // a node of a tree view, the tree's until removed
VERD_DECLARE_HANDLE(VXTab);       // a tab of a tab strip, the strip's

/// Related nodes (GetRelatedNode). kVXTreeFirstChild of no node is the
/// first top-level node.
enum VXTreeRelation : std::int32_t {
  kVXTreeFirstChild = 0,
  kVXTreePreviousSibling = 2,
  kVXTreeNextSibling = 3,
  kVXTreeParent = 4,
};
/// Where InsertNode puts a node: first at the top level; last child of the
/// reference (last at the top level without one); right after the reference.
enum VXTreeInsert : std::int32_t {
  kVXTreeInsertFirst = 0,
  kVXTreeInsertLastChild = 1,
  kVXTreeInsertAfter = 3,
};
/// Style bits the style procedure answers.
inline constexpr std::uint32_t kVXTreeStyleBold = 1;
/// Key codes the key procedure gets (others are Qt's key numbers).
inline constexpr std::int32_t kVXTreeKeySpace = 32;

/// Where a dragged node would land, relative to the node under it.
inline constexpr std::int32_t kVXTreeDropOnto = 0;
inline constexpr std::int32_t kVXTreeDropBefore = 2;
inline constexpr std::int32_t kVXTreeDropAfter = 3;

/// What the tree asks its owner. Each gets the client data given with the
/// record. Texts are UTF-8 and need stay valid only until the next call of
/// that procedure. The tree asks only about the nodes it draws, when it
/// draws them; RedrawNode and RedrawAll make it ask again. Any may be null.
struct VXTreeProcs {
  std::size_t size;  // sizeof(VXTreeProcs)
  const char* (*text)(VXTreeNode node, void* client);
  const char* (*helpText)(VXTreeNode node, void* client);
  /// The owner keeps the icon alive; null shows none.
  VerdIcon (*icon)(VXTreeNode node, void* client);
  /// kVXTreeStyle* bits.
  std::uint32_t (*style)(VXTreeNode node, void* client);
  bool (*canSelect)(VXTreeNode node, void* client);
  /// The user (or SetSelectedNode) selected or deselected a node.
  void (*selectionChanged)(VXTreeNode node, bool selected, void* client);
  /// The user expanded or collapsed a node.
  void (*expanded)(VXTreeNode node, bool expanded, void* client);
  /// The node is being removed; its data is the owner's to free.
  void (*nodeDeleted)(VXTreeNode node, void* client);
  /// The context menu for the selected node: a new menu the tree shows
  /// and releases, or null for none.
  VerdMenu (*contextMenu)(VXTreeNode node, void* client);
  /// A double click or Return on a node.
  void (*open)(VXTreeNode node, void* client);
  /// The Delete key: whether the selection may go, then its removal.
  bool (*canDelete)(void* client);
  bool (*deleteSelection)(void* client);
  /// A key pressed in the tree; true consumes it.
  bool (*key)(std::int32_t code, void* client);
  /// A node marked with SetChildrenPending is about to be expanded (or
  /// looked into): the owner inserts its children now.
  void (*fetchChildren)(VXTreeNode node, void* client);
  /// The selected node dragged to `position` (kVXTreeDrop*) of `target`:
  /// whether it may land there (asked while it moves), then the drop
  /// (true: done; the tree itself moves nothing). Without both the tree
  /// offers no dragging.
  bool (*canDrop)(std::int32_t position, VXTreeNode target, void* client);
  bool (*drop)(std::int32_t position, VXTreeNode target, void* client);
};

using VXTreeMatchProc = bool (*)(VXTreeNode node, void* context);

/// "VX Tree View Suite", version 1.
struct VXTreeViewSuite {
  std::size_t size;
  /// A new empty tree inside a container; it scrolls by itself.
  VXView (*Create)(VXView parent, std::int32_t code);
  /// The record is copied.
  void (*SetProcs)(VXView tree, const VXTreeProcs* procs, void* client);
  /// Changes between the two redraw once; they nest.
  void (*BeginUpdate)(VXView tree);
  void (*EndUpdate)(VXView tree);
  /// A new node (VXTreeInsert); kErrBadParameter for another position or a
  /// reference the tree does not hold.
  VXTreeNode (*InsertNode)(VXView tree, std::int32_t position, VXTreeNode reference);
  VXTreeNode (*GetRelatedNode)(VXView tree, std::int32_t relation, VXTreeNode node);
  /// The next node in display order (expanded or not), or null.
  VXTreeNode (*GetNextNode)(VXView tree, VXTreeNode node);
  /// The first node below `start` (depth first) the procedure answers
  /// true for, or null.
  VXTreeNode (*FindNode)(VXView tree, VXTreeNode start, VXTreeMatchProc match, void* context);
  /// Removes a node and those below it, children first (nodeDeleted for
  /// each). The selection that goes with it is cleared without telling.
  void (*RemoveNode)(VXView tree, VXTreeNode node);
  void (*RemoveAllNodes)(VXView tree);
  void (*SetNodeData)(VXView tree, VXTreeNode node, void* data);
  void* (*GetNodeData)(VXView tree, VXTreeNode node);
  void (*SetExpanded)(VXView tree, VXTreeNode node, bool expanded);
  bool (*IsExpanded)(VXView tree, VXTreeNode node);
  VXTreeNode (*GetSelectedNode)(VXView tree);
  /// Selects a node (the selection procedure runs); null clears.
  void (*SetSelectedNode)(VXView tree, VXTreeNode node);
  void (*ScrollToNode)(VXView tree, VXTreeNode node);
  void (*RedrawNode)(VXView tree, VXTreeNode node);
  void (*RedrawAll)(VXView tree);
  std::int32_t (*NodeCount)(VXView tree);
  /// Marks a node as having children that are not made yet: it shows as
  /// expandable, and fetchChildren runs before it first opens.
  void (*SetChildrenPending)(VXView tree, VXTreeNode node, bool pending);
  bool (*AreChildrenPending)(VXView tree, VXTreeNode node);
};
inline constexpr std::uint32_t kVXTreeViewSuiteVersion = 1;

using VXTabClickProc = void (*)(VXTab tab, void* client);
/// Where the HTML view's user went: true when the owner took the link.
using VXNavigationProc = bool (*)(const char* url, void* client);

/// "VX Tracker Frame Suite", version 1: the other views of the window.
struct VXTrackerFrameSuite {
  std::size_t size;
  /// Makes a window of the window suite a full window of its own (resizable,
  /// with its system buttons) of that frame in screen pixels.
  void (*MakeFullWindow)(VXWindow window, const VXViewRect* frame);
  void (*Raise)(VXWindow window);
  void (*SetWindowTitle)(VXWindow window, const char* title);

  /// A strip of tabs; tabs are added with AddTab.
  VXView (*NewTabStrip)(VXView parent, std::int32_t code);
  /// A tab with a title (UTF-8) and an icon (may be null); the click
  /// procedure runs when the user chooses it.
  VXTab (*AddTab)(VXView strip, const char* title, VerdIcon icon, VXTabClickProc click,
                  void* client);
  void (*SetCurrentTab)(VXView strip, VXTab tab);

  /// A splitter with two new flip containers as its panes (out).
  VXView (*NewSplitter)(VXView parent, std::int32_t code, VXView* outFirst, VXView* outSecond);
  void (*SetSplitterPosition)(VXView splitter, std::int32_t position);
  std::int32_t (*GetSplitterPosition)(VXView splitter);

  /// The buttons of one toolbar (verd_toolbars.h) as a row; the toolbar no
  /// longer shows in the viewer's windows.
  VXView (*NewToolbarView)(VXView parent, std::int32_t code, VerdToolbar toolbar);
  /// Asks the buttons' procedures again.
  void (*RefreshToolbarView)(VXView view);

  VXView (*NewProgressBar)(VXView parent, std::int32_t code);
  void (*SetProgress)(VXView bar, std::int32_t minimum, std::int32_t maximum, std::int32_t value);

  /// An empty gap between views, from `minimum` to `maximum` pixels wide.
  VXView (*NewSpacer)(VXView parent, std::int32_t minimum, std::int32_t maximum);

  /// A view of one HTML page. It runs no script and fetches nothing from
  /// the network; pictures and style sheets come only from the page's own
  /// folder, and from no other place on disk.
  VXView (*NewHTMLView)(VXView parent, std::int32_t code);
  /// Shows the page of an HTML file (UTF-8, the file is read at once).
  void (*LoadHTMLFile)(VXView view, const char* path);
  /// Every link the user follows goes to the procedure; one it does not
  /// take is not followed.
  void (*SetNavigationProc)(VXView view, VXNavigationProc proc, void* client);
  /// The text the page shows now (for tests and copies), UTF-8, up to
  /// `capacity` - 1 bytes and a 0; answers the whole length.
  std::int32_t (*GetHTMLText)(VXView view, char* out, std::int32_t capacity);

  /// Lays an HTML page out on letter-sized pages and writes them as a PDF
  /// file at `path` (UTF-8), titled `title`. Pictures and style sheets come
  /// only from the page's `folder`; nothing is fetched. kErrGeneral naming
  /// the file when it cannot be written.
  void (*WriteHTMLAsPDF)(const char* html, const char* folder, const char* title, const char* path);
  /// Puts a text (UTF-8) on the system clipboard.
  void (*CopyText)(const char* text);
  /// The clipboard's text, UTF-8, as GetHTMLText hands it out.
  std::int32_t (*ClipboardText)(char* out, std::int32_t capacity);
};
inline constexpr std::uint32_t kVXTrackerFrameSuiteVersion = 1;
