#pragma once
// Navigation panels that plug-ins add beside a document, and the tree list
// each panel shows. A plug-in registers a panel type once with a record of
// callbacks; every window that shows a document then makes one panel of the
// type and asks the plug-in for an object to serve it (Create). All
// callbacks run on the main thread, with the panel's object as the panel's
// client data; none may let a host error escape.

#include <cstdint>

#include "verd_icons.h"
#include "verd_menus.h"
#include "verd_toolbars.h"
#include "verd_types.h"

VERD_DECLARE_HANDLE(VerdPanel);     // one panel of one window
VERD_DECLARE_HANDLE(VerdListItem);  // a row of a panel's tree list, the host's

/// Flags of a list row (VerdViewUserInterface.GetItemFlag and SetItemFlag).
inline constexpr std::int32_t kVerdItemSelected = 0;
inline constexpr std::int32_t kVerdItemExpanded = 1;

/// Where InsertListItem puts a new row relative to its reference row.
inline constexpr std::int32_t kVerdInsertFirstChild = 0;
inline constexpr std::int32_t kVerdInsertLastChild = 1;  // null reference: end of the top level
inline constexpr std::int32_t kVerdInsertBefore = 2;

/// Relations of GetRelatedItem.
inline constexpr std::int32_t kVerdRelatedFirstChild = 0;
inline constexpr std::int32_t kVerdRelatedPreviousSibling = 2;
inline constexpr std::int32_t kVerdRelatedNextSibling = 3;
inline constexpr std::int32_t kVerdRelatedParent = 4;

/// The colours of a row's text, RGB from 0 to 1.
struct VerdItemColor {
  double red;
  double green;
  double blue;
};

/// Walks rows; answer false to stop.
using VerdListWalkProc = bool (*)(VerdPanel panel, VerdListItem item, void* clientData);

struct VerdPanelRecord {
  std::size_t size;     // sizeof(VerdPanelRecord)
  SXAtom name;          // the panel type's name
  const char* title;    // shown on the panel's tab; copied at registration
  const char* tooltip;  // copied at registration
  VerdIcon icon;        // the host's; may be null
  VerdToolbar toolbar;  // shown above the list; may be null

  // ---- the panel ----
  /// A window made a panel of this type: the plug-in makes its object and
  /// attaches it (SetPanelClientData). The panel's document is known here.
  void (*Create)(VerdPanel panel);
  /// The panel goes: the plug-in deletes its object (it may find none).
  void (*Destroy)(VerdPanel panel);
  /// The menu of a right click on the list, or the panel's options menu
  /// (pullRight); the host releases it after use. Null: no menu.
  VerdMenu (*GetMenu)(VerdPanel panel, bool pullRight);

  // ---- rows, asked only while a row is in view ----
  /// The row's text as UTF-8, valid until the next call; null: none.
  const char* (*GetItemText)(VerdPanel panel, VerdListItem item);
  /// The row's second line (shown while the row is expanded), or null.
  const char* (*GetItemDetail)(VerdPanel panel, VerdListItem item);
  /// The row's icon (the plug-in's), or null.
  VerdIcon (*GetItemIcon)(VerdPanel panel, VerdListItem item);
  /// The check mark shown at the row's start: -1 none, 0 clear, 1 ticked.
  std::int32_t (*GetItemCheck)(VerdPanel panel, VerdListItem item);
  /// False leaves the host's standard text colour.
  bool (*GetItemTextColor)(VerdPanel panel, VerdListItem item, VerdItemColor* out);
  /// A colour swatch beside the icon; false: none.
  bool (*GetItemColor)(VerdPanel panel, VerdListItem item, VerdItemColor* out);
  /// The row's height in pixels; below 1 the host's own.
  std::int32_t (*GetItemHeight)(VerdPanel panel, VerdListItem item);
  /// The row's selection (which 0) or expansion (which 1) changed.
  void (*ItemStateChanged)(VerdPanel panel, VerdListItem item, std::int32_t which);
  /// A double click or Return on the row.
  void (*ItemActivated)(VerdPanel panel, VerdListItem item);
  /// A click on the row's check mark.
  void (*ItemCheckClicked)(VerdPanel panel, VerdListItem item);
  /// The row is about to go (RemoveListItem, also of its parent): the
  /// plug-in lets go of what it attached.
  void (*ItemRemoved)(VerdPanel panel, VerdListItem item);

  // ---- editing a row's text in place ----
  /// The text the editor starts with, as UTF-8 valid until the next call;
  /// null: the row cannot be edited.
  const char* (*GetItemEditText)(VerdPanel panel, VerdListItem item);
  /// The editor closed; `text` (UTF-8) is what it holds when `commit`,
  /// null when the user gave up. A host error raised here is shown.
  void (*EndItemEdit)(VerdPanel panel, VerdListItem item, const char* text, bool commit);

  // ---- the selection ----
  /// The Delete key on the list.
  bool (*CanDeleteSelection)(VerdPanel panel);
  void (*DeleteSelection)(VerdPanel panel);

  // ---- the in-place editor's menu ----
  /// The menu of a right click in a row's open text editor (its items may
  /// run the editor's commands, VerdViewUserInterface.PerformListEditCommand);
  /// the host releases it after use. Null (or no procedure): the editor's
  /// own menu.
  VerdMenu (*GetEditMenu)(VerdPanel panel, VerdListItem item);

  // ---- styles ----
  /// The styled text the row's second line shows, as a rich-text span
  /// cabinet (CoreTool.GetRichContents); the host destroys it. The part of
  /// the second line that the spans' text begins with is drawn in their
  /// styles, the rest plainly. Null (or no procedure): plain.
  SXCabinet (*GetItemRichDetail)(VerdPanel panel, VerdListItem item);
};

/// Commands of a panel's open text editor (PerformListEditCommand).
inline constexpr std::int32_t kVerdEditCut = 0;
inline constexpr std::int32_t kVerdEditCopy = 1;
inline constexpr std::int32_t kVerdEditPaste = 2;
inline constexpr std::int32_t kVerdEditDelete = 3;
inline constexpr std::int32_t kVerdEditSelectAll = 4;
inline constexpr std::int32_t kVerdEditUndo = 7;
inline constexpr std::int32_t kVerdEditRedo = 8;

/// Searchable items other than page text (CoreTool.RegisterSearchObjectType):
/// the host makes one object per searched document.
struct VerdSearchHit {
  std::int32_t page;
  std::int32_t item;
};

struct VerdSearchObjectType {
  std::size_t size;  // sizeof(VerdSearchObjectType)
  const char* name;  // "Markup" for comments
  /// The object for a document; null: nothing of this type to search.
  void* (*Create)(PDDoc doc);
  void (*Destroy)(void* object);
  /// How many items a page has (0 for a page that does not exist).
  std::int32_t (*CountItems)(void* object, std::int32_t page);
  /// An item's text as UTF-16, valid until the next call; answers the length
  /// in bytes (0: none).
  std::int32_t (*GetItemText)(void* object, std::int32_t page, std::int32_t item,
                              const char16_t** outUnits);
  /// True once after the items' texts changed.
  bool (*TakeChanged)(void* object);
  /// Makes the hits the document's selection; false when none was left.
  bool (*SelectHits)(void* object, VXDoc doc, const VerdSearchHit* hits, std::int32_t count);
};
