#pragma once
// The host's two dialog toolkits, as named and versioned suites.
//
// A plug-in asks VerdViewBramble.GetBasicSuite for the basic suite and
// acquires the others from it by name and version; a suite stays valid until
// released. The dialog-manager toolkit ("ZDM ...") loads a dialog from a
// layout file of the current resource file (dialogs/<number>.json) and runs
// it; every item it makes also has a twin in the newer toolkit ("QIT ...")
// reached through the conversion suite. Both twins are one widget.
//
// Every operation runs on the main thread. A handle that is not live raises
// kErrBadParameter. Texts cross as 0-terminated native-order UTF-16.
// Values that code sets never send a user-changed notification.

#include <cstddef>
#include <cstdint>

#include "verd_types.h"

VERD_DECLARE_HANDLE(ZDMDialog);    // a dialog of the dialog-manager toolkit
VERD_DECLARE_HANDLE(ZDMItem);      // one of its items
VERD_DECLARE_HANDLE(ZDMList);      // the entries of a list, pop-up or text-edit pop-up item
VERD_DECLARE_HANDLE(ZDMEntry);     // one entry of a list
VERD_DECLARE_HANDLE(ZDMNotifier);  // a notification being handed out
VERD_DECLARE_HANDLE(QITItem);      // an item of the newer toolkit
VERD_DECLARE_HANDLE(QITVisualObject);
VERD_DECLARE_HANDLE(VerdPluginRef);  // a plug-in as the toolkits know it

/// Four-character codes, first character in the high byte.
constexpr std::int32_t VerdFourCC(const char (&code)[5]) {
  return static_cast<std::int32_t>(
      (static_cast<std::uint32_t>(code[0]) << 24) | (static_cast<std::uint32_t>(code[1]) << 16) |
      (static_cast<std::uint32_t>(code[2]) << 8) | static_cast<std::uint32_t>(code[3]));
}

/// What a dialog's init procedure answers when it cannot do its work.
inline constexpr std::int32_t kZDMInitFailed = VerdFourCC("PARM");

/// Item numbers the toolkits give a meaning.
inline constexpr std::int32_t kZDMOKItem = 1;
inline constexpr std::int32_t kZDMCancelItem = 2;
inline constexpr std::int32_t kZDMHelpItem = 4;

/// Notifier types (ZDMNotifierSuite.IsNotifierType).
inline constexpr const char* kZDMUserChangedNotifier = "ZDM User Changed Notifier";
inline constexpr const char* kZDMWindowMovedNotifier = "ZDM Window Moved By Drag";
inline constexpr const char* kZDMBoundsChangedNotifier = "ZDM Bounds Changed Notifier";

/// Item type names (ZDMItemSuite.GetTypeName).
inline constexpr const char* kZDMPopupListType = "ZDM Popup List Type";
inline constexpr const char* kZDMListBoxType = "ZDM List Box Type";
inline constexpr const char* kZDMTextEditPopupType = "ZDM Text Edit Popup Type";
inline constexpr const char* kZDMItemGroupType = "ZDM Item Group Type";

/// A toolkit rectangle: dialog units from the dialog's top left. An edge of
/// kZDMFixedEdge is one that layouts never move.
struct ZDMRect {
  std::int16_t top, left, bottom, right;
};
inline constexpr std::int16_t kZDMFixedEdge = 0x7FFF;

// Procedures the plug-in installs. Each gets the handle first; none may let
// an exception out.
using ZDMDialogInitProc = std::int32_t (*)(ZDMDialog dialog);  // 0 or an error code
using ZDMDialogNotifyProc = void (*)(ZDMDialog dialog, ZDMNotifier notifier);
using ZDMDialogDestroyProc = void (*)(ZDMDialog dialog);
using ZDMItemNotifyProc = void (*)(ZDMItem item, ZDMNotifier notifier);
using ZDMItemDestroyProc = void (*)(ZDMItem item);

struct VerdBasicSuite {
  std::size_t size;  // sizeof(VerdBasicSuite)
  /// Writes the suite of that name and version into *cell, or null when the
  /// host has none; answers 0, or kErrGeneral for a missing suite.
  std::int32_t (*AcquireSuite)(const char* name, std::uint32_t version, const void** cell);
  /// Gives one acquisition back.
  std::int32_t (*ReleaseSuite)(const char* name, std::uint32_t version);
};

/// "ZDM Dialog Suite", version 9.
struct ZDMDialogSuite {
  std::size_t size;
  /// Loads dialog layout `resource` of the current resource file, calls init
  /// (the dialog's user data already set) and runs it modally over the front
  /// window; answers the number of the item that ended it (Cancel when the
  /// window was closed). Init failing ends it at once with kZDMCancelItem.
  /// The destroy procedure runs before the answer. `name` may be empty.
  std::int32_t (*RunModal)(VerdPluginRef plugin, const char* name, std::int32_t resource,
                           std::int32_t style, ZDMDialogInitProc init, void* userData,
                           std::int32_t options);
  /// Ends a running dialog with an item's number, or destroys one that does
  /// not run; inside the dialog's destroy procedure it does nothing more.
  void (*Destroy)(ZDMDialog dialog);
  void (*SetNotifyProc)(ZDMDialog dialog, ZDMDialogNotifyProc proc);
  /// What the toolkit does with a notification when nobody overrides it.
  void (*DefaultNotify)(ZDMDialog dialog, ZDMNotifier notifier);
  void (*SetDestroyProc)(ZDMDialog dialog, ZDMDialogDestroyProc proc);
  void (*SetUserData)(ZDMDialog dialog, void* data);
  void* (*GetUserData)(ZDMDialog dialog);
  /// The style the dialog was made with.
  std::int32_t (*GetStyle)(ZDMDialog dialog);
  void (*Show)(ZDMDialog dialog, bool visible);
  /// The dialog's frame on the screen, in dialog units.
  void (*SetBoundsRect)(ZDMDialog dialog, const ZDMRect* rect);
  void (*GetBoundsRect)(ZDMDialog dialog, ZDMRect* outRect);
  /// The dialog's content: top and left 0, bottom and right its size.
  void (*GetLocalRect)(ZDMDialog dialog, ZDMRect* outRect);
  void (*Move)(ZDMDialog dialog, std::int16_t left, std::int16_t top);
  /// The title.
  void (*SetText)(ZDMDialog dialog, const char16_t* text);
  /// Copies at most size - 1 units and a 0 into buffer.
  void (*GetText)(ZDMDialog dialog, char16_t* buffer, std::int32_t size);
  std::int32_t (*GetTextLength)(ZDMDialog dialog);
  /// The item of a number (-1: the first), or null.
  ZDMItem (*GetItem)(ZDMDialog dialog, std::int32_t number);
  /// The item after one, in layout order, or null.
  ZDMItem (*GetNextItem)(ZDMDialog dialog, ZDMItem item);
  /// The item with a four-character code, or null.
  ZDMItem (*GetItemByCode)(ZDMDialog dialog, std::int32_t code);
};
inline constexpr std::uint32_t kZDMDialogSuiteVersion = 9;

/// "ZDM Item Suite", version 9. Items die with their dialog or, once moved
/// out of it (QITItemSuite.SetParent), with their new parent.
struct ZDMItemSuite {
  std::size_t size;
  /// Removes the item from its dialog and destroys it.
  void (*Destroy)(ZDMItem item);
  void (*SetNotifyProc)(ZDMItem item, ZDMItemNotifyProc proc);
  /// A user change of an OK or Cancel button ends the dialog with its number.
  void (*DefaultNotify)(ZDMItem item, ZDMNotifier notifier);
  void (*SetDestroyProc)(ZDMItem item, ZDMItemDestroyProc proc);
  void (*SetUserData)(ZDMItem item, void* data);
  void* (*GetUserData)(ZDMItem item);
  std::int32_t (*GetID)(ZDMItem item);
  /// The four-character code of the layout, or 0.
  std::int32_t (*GetCode)(ZDMItem item);
  /// The dialog the item is in, or null once moved out of it.
  ZDMDialog (*GetDialog)(ZDMItem item);
  /// The entries of a list item, or null for other items.
  ZDMList (*GetList)(ZDMItem item);
  /// One of the kZDM...Type names, "ZDM Static Text Type", "ZDM Button
  /// Type", "ZDM Check Box Type" or "ZDM Edit Text Type"; belongs to the host.
  const char* (*GetTypeName)(ZDMItem item);
  /// Bit 0: a list that lets several entries be selected.
  std::int32_t (*GetStyle)(ZDMItem item);
  void (*Show)(ZDMItem item, bool visible);
  bool (*IsVisible)(ZDMItem item);
  void (*SetEnabled)(ZDMItem item, bool enabled);
  void (*SetBoundsRect)(ZDMItem item, const ZDMRect* rect);
  void (*GetBoundsRect)(ZDMItem item, ZDMRect* outRect);
  void (*SetText)(ZDMItem item, const char16_t* text);
  void (*GetText)(ZDMItem item, char16_t* buffer, std::int32_t size);
  std::int32_t (*GetTextLength)(ZDMItem item);
  /// A check box's state (0 or 1), a numeric field's value.
  void (*SetIntValue)(ZDMItem item, std::int32_t value);
  std::int32_t (*GetIntValue)(ZDMItem item);
  void (*SetFloatValue)(ZDMItem item, double value);
  double (*GetFloatValue)(ZDMItem item);
  /// Makes a text-edit pop-up numeric between the bounds; typed values
  /// outside them are brought to the nearest bound.
  void (*SetNumericRange)(ZDMItem item, double minimum, double maximum);
};
inline constexpr std::uint32_t kZDMItemSuiteVersion = 9;

/// "ZDM Notifier Suite", version 2. A notifier lives during one notify call.
struct ZDMNotifierSuite {
  std::size_t size;
  /// The item that sent it, or null for the dialog's own.
  ZDMItem (*GetItem)(ZDMNotifier notifier);
  bool (*IsNotifierType)(ZDMNotifier notifier, const char* typeName);
};
inline constexpr std::uint32_t kZDMNotifierSuiteVersion = 2;

/// "ZDM List Suite", version 4, and "ZDM Entry Suite", version 6.
struct ZDMListSuite {
  std::size_t size;
  ZDMItem (*GetItem)(ZDMList list);
  /// A new empty entry at an index (-1: at the end).
  ZDMEntry (*InsertEntry)(ZDMList list, std::int32_t index);
  void (*RemoveEntry)(ZDMList list, std::int32_t index);
  ZDMEntry (*IndexEntry)(ZDMList list, std::int32_t index);
  /// The current entry of a pop-up, or null.
  ZDMEntry (*GetActiveEntry)(ZDMList list);
  ZDMEntry (*IndexSelectedEntry)(ZDMList list, std::int32_t n);
  std::int32_t (*NumberOfEntries)(ZDMList list);
  std::int32_t (*NumberOfSelectedEntries)(ZDMList list);
};
inline constexpr std::uint32_t kZDMListSuiteVersion = 4;

struct ZDMEntrySuite {
  std::size_t size;
  std::int32_t (*GetIndex)(ZDMEntry entry);
  ZDMList (*GetList)(ZDMEntry entry);
  void (*SetUserData)(ZDMEntry entry, void* data);
  void* (*GetUserData)(ZDMEntry entry);
  /// Selects or deselects the entry of a list box (a pop-up: activates).
  bool (*Select)(ZDMEntry entry, bool selected);
  /// Makes the entry the current one of a pop-up.
  bool (*Activate)(ZDMEntry entry, bool active);
  void (*SetSeparator)(ZDMEntry entry, bool separator);
  void (*SetText)(ZDMEntry entry, const char16_t* text);
  void (*GetText)(ZDMEntry entry, char16_t* buffer, std::int32_t size);
  std::int32_t (*GetTextLength)(ZDMEntry entry);
};
inline constexpr std::uint32_t kZDMEntrySuiteVersion = 6;

/// "ZDM QIT Conversion Suite", version 2.
struct QITConversionSuite {
  std::size_t size;
  /// The dialog-manager twin of an item, or null.
  ZDMItem (*ZDMItemOf)(QITItem item);
  /// The newer toolkit's twin of an item.
  QITItem (*QITItemOf)(ZDMItem item);
  /// Loads a layout as RunModal does but does not run it: answers the
  /// dialog, hidden, once init answered 0 (else destroys it and raises the
  /// init's code). The caller destroys it (ZDMDialogSuite.Destroy).
  ZDMDialog (*NewDialog)(VerdPluginRef plugin, const char* name, std::int32_t resource,
                         std::int32_t style, ZDMDialogInitProc init, void* userData,
                         std::int32_t options);
  /// RunModal of the dialog suite.
  std::int32_t (*RunModal)(VerdPluginRef plugin, const char* name, std::int32_t resource,
                           std::int32_t style, ZDMDialogInitProc init, void* userData,
                           std::int32_t options);
};
inline constexpr std::uint32_t kQITConversionSuiteVersion = 2;

/// "QIT Item Suite", version 3, and "QIT VisualObject Suite", version 1.
struct QITItemSuite {
  std::size_t size;
  QITVisualObject (*GetVisualObject)(QITItem item);
  /// Moves the item (with its children) into another item, a dialog's or a
  /// host page's; from then on it lives as long as that parent.
  void (*SetParent)(QITItem item, QITItem parent);
  QITItem (*GetParent)(QITItem item);
  std::int32_t (*CountChildren)(QITItem item);
  QITItem (*GetChild)(QITItem item, std::int32_t index);
  /// The first item of that code in the subtree, the item itself included.
  QITItem (*FindByCode)(QITItem item, std::int32_t code);
  /// The height that the text takes in the item's font, wrapped at width.
  std::int32_t (*MeasureTextHeight)(QITItem item, const char16_t* text, std::int32_t width);
};
inline constexpr std::uint32_t kQITItemSuiteVersion = 3;

struct QITVisualObjectSuite {
  std::size_t size;
  void (*SetVisible)(QITVisualObject object, bool visible);
};
inline constexpr std::uint32_t kQITVisualObjectSuiteVersion = 1;

/// "ZDM Hierarchy List Suite", version 5: the two-level list (layout kind
/// "tree", type name kZDMHierarchyListType). Its top-level entries are the
/// list's own (ZDMListSuite); each may hold child entries, which the entry
/// suite handles like any other (an index is the place among its
/// siblings). Selected and active entries may be of either level, in the
/// order shown. Removing an entry removes its children.
inline constexpr const char* kZDMHierarchyListType = "ZDM Hierarchy List Type";

struct ZDMHierarchyListSuite {
  std::size_t size;
  /// A new empty child of a top-level entry at an index (-1: at the end).
  /// kErrBadParameter for a child entry or an entry of a flat list.
  ZDMEntry (*InsertChild)(ZDMEntry parent, std::int32_t index);
  /// kErrBadIndex for no such child.
  void (*RemoveChild)(ZDMEntry parent, std::int32_t index);
  std::int32_t (*NumberOfChildren)(ZDMEntry parent);
  /// The child at an index, or null.
  ZDMEntry (*IndexChild)(ZDMEntry parent, std::int32_t index);
  /// The entry a child belongs to; null for a top-level entry.
  ZDMEntry (*GetParent)(ZDMEntry entry);
  /// Shows or hides a top-level entry's children (new entries are collapsed).
  void (*SetExpanded)(ZDMEntry entry, bool expanded);
  bool (*IsExpanded)(ZDMEntry entry);
};
inline constexpr std::uint32_t kZDMHierarchyListSuiteVersion = 5;
