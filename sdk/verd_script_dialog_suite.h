#pragma once
// "ZDM Script Dialog Suite", version 1: dialogs that a plug-in describes in
// dialog layout text rather than a layout file, and what such dialogs do
// beyond the plain toolkit: default and cancel items, focus, the looks of
// links and warnings, backgrounds, column lists and lists of any depth.
//
// Layout text, as the dialog manager reads it:
//
//   dialog(name: 'Title' , align_children: align_left )
//   {
//   view(align_children: align_row )
//   {
//   static_text(name: 'Name:' , item_id: 'nlab' );
//   edit_text(item_id: 'name' , width: 10 * (20) );
//   }
//   ok_cancel(ok_name: 'Go' );
//   }
//
// Quoted texts escape "'" and "\" with a backslash. Heads, raw values and
// keys are identifiers; measures are whole numbers joined by + - * / with
// parentheses, and the calls string_width(string: '..' , font_id: n),
// zstring_width(zstring: '..'), max(..), min(..), max_char_width(..),
// max_digit_width(..), and the words gStaticTextHeight, gEditTextHeight.
// Every item of a layout answers as a toolkit item: four-character item ids
// are its code, ok, cancel and other its numbers 1, 2 and 3, and its root
// pane has the code 'root'. Clicks on pictures and links, and every change
// the user makes, reach the item and then the dialog as user-changed
// notifications. All operations run on the main thread; stale handles raise
// kErrBadParameter.

#include <cstddef>
#include <cstdint>

#include "verd_toolkit_suites.h"
#include "verd_view_suites.h"

/// The looks SetItemLook gives an item.
enum ZDMItemLook : std::int32_t {
  kZDMLookPlain = 0,
  kZDMLookWarning = 1,  // a notice the user must not miss: marked and set apart
  kZDMLookLink = 2,     // drawn as a link, a hand over it, clicks notify
};

/// The background colours of SetPaneBackground, in the palette's roles.
enum ZDMPaneColor : std::int32_t {
  kZDMPaneBlack = 0,
  kZDMPaneWhite = 1,
  kZDMPaneButton = 3,
  kZDMPaneToolTip = 10,
  kZDMPaneDialog = 12,
  kZDMPaneWindow = 14,
};

/// A row of a column list the user double-clicked or pressed Enter on.
using ZDMRowActivateProc = void (*)(ZDMItem item, std::int32_t row, void* clientData);
/// A link the user followed in an HTML item; the answer is not used (the
/// item follows no link itself).
using ZDMLinkProc = bool (*)(const char* url, void* clientData);

struct ZDMScriptDialogSuite {
  std::size_t size;

  /// Reads layout text (UTF-8, `length` bytes) and keeps it under a name
  /// (copied), replacing what the name held. RunModal and NewDialog of the
  /// dialog and conversion suites build it when given that name and the
  /// resource number 0. Answers 0, or kErrGeneral with the reason in `why`
  /// (at most whySize - 1 bytes and a 0) when the text does not read.
  std::int32_t (*RegisterLayoutText)(const char* name, const char* text, std::size_t length,
                                     char* why, std::size_t whySize);

  /// Ends a modal run with an item id (the number of ok, cancel or other,
  /// or a code); does nothing for a dialog that does not run.
  void (*EndModal)(ZDMDialog dialog, std::int32_t id);
  /// The item that Enter presses (null: none).
  void (*SetDefaultItem)(ZDMDialog dialog, ZDMItem item);
  /// The item that Escape and the close box press (null: they end the run
  /// with cancel).
  void (*SetCancelItem)(ZDMDialog dialog, ZDMItem item);
  void (*FocusItem)(ZDMItem item);

  void (*SetItemLook)(ZDMItem item, std::int32_t look);
  /// Fills a pane (a view, cluster or root) with a colour: flat, or a
  /// gradient (direction 1 left to right, 2 top to bottom) of a kind from 1
  /// to 5 (dark to normal, dark to light, normal to light, normal to dark,
  /// light to normal). Its texts stay readable on it.
  void (*SetPaneBackground)(ZDMItem item, std::int32_t color, std::int32_t direction,
                            std::int32_t gradient);
  /// Lets the item grow to show its whole text.
  void (*FitItemToText)(ZDMItem item);
  /// The most characters an edit takes (0: no limit).
  void (*SetMaxTextLength)(ZDMItem item, std::int32_t count);
  /// Shows a picture of `width` x `height` pixels, 4 bytes each (red,
  /// green, blue, alpha); the host copies them. Fewer bytes than the size
  /// needs raise kErrBadParameter; a zero size shows nothing.
  void (*SetItemPixels)(ZDMItem item, const void* pixels, std::size_t byteCount, std::int32_t width,
                        std::int32_t height);

  /// Empties the rows of a column list; its columns stay.
  void (*ClearRows)(ZDMItem item);
  /// A new column at the end, `width` pixels wide; answers its id.
  std::int32_t (*InsertColumn)(ZDMItem item, const char16_t* title, std::int32_t width);
  /// A new empty row at the end; answers its id.
  std::int32_t (*AddRow)(ZDMItem item);
  void (*SetCell)(ZDMItem item, std::int32_t column, std::int32_t row, const char16_t* text);
  /// Copies at most size - 1 units and a 0 into buffer (null: none);
  /// answers the cell's length.
  std::int32_t (*GetCell)(ZDMItem item, std::int32_t column, std::int32_t row, char16_t* buffer,
                          std::int32_t size);
  bool (*IsRowSelected)(ZDMItem item, std::int32_t row);

  /// A new empty child of any entry of a hierarchy list at an index (-1:
  /// at the end); the entry suite handles it like any other.
  ZDMEntry (*InsertEntryChild)(ZDMEntry parent, std::int32_t index);
  std::int32_t (*CountEntryChildren)(ZDMEntry parent);
  ZDMEntry (*EntryChild)(ZDMEntry parent, std::int32_t index);
  bool (*IsEntrySelected)(ZDMEntry entry);
  /// Ticks or unticks the check mark of a list box's or hierarchy list's
  /// entry; the user can toggle it too. A list shows marks once one of its
  /// entries is ticked (entries given false before then get an empty mark)
  /// and until it is emptied. Pop-ups raise kErrBadParameter.
  void (*SetEntryChecked)(ZDMEntry entry, bool checked);
  /// Whether the entry's mark is ticked; false where the list shows none.
  bool (*IsEntryChecked)(ZDMEntry entry);

  /// Builds the layout registered under `name` inside a container view
  /// (verd_view_suites.h) as a dialog that is no window: its items answer
  /// as any dialog's, their changes reach its notify procedure, and Enter
  /// and Escape end nothing. `init` runs as for RunModal (user data set
  /// first); a non-zero answer destroys the dialog and raises that error.
  /// The dialog goes with its view (its destroy procedure runs then) or
  /// with ZDMDialogSuite.Destroy. kErrBadParameter for a view that is no
  /// container or a name without a layout.
  ZDMDialog (*NewDialogInView)(VXView parent, const char* name, ZDMDialogInitProc init,
                               void* userData);

  /// Sorts a column list by a column, A to Z by the cells' text, and lets
  /// the user sort it by clicking a heading (a second click reverses).
  /// -1: rows stay in the order they were added until the user clicks.
  void (*SetSortColumn)(ZDMItem item, std::int32_t column);
  /// The column the rows are sorted by, -1 for none.
  std::int32_t (*GetSortColumn)(ZDMItem item);
  /// The ids of the selected rows in display order: at most `capacity`
  /// into `out` (may be null); answers how many rows are selected.
  std::int32_t (*GetSelectedRows)(ZDMItem item, std::int32_t* out, std::int32_t capacity);
  /// Selects one row (deselecting the others) and scrolls to it.
  void (*SelectRow)(ZDMItem item, std::int32_t row);
  /// The text a cell sorts by instead of the text it shows (null: the text
  /// shown), so that a date shown as the viewer shows dates sorts by its
  /// stored form.
  void (*SetCellSortText)(ZDMItem item, std::int32_t column, std::int32_t row,
                          const char16_t* text);
  /// Hears the rows of a column list the user double-clicks or presses
  /// Enter on (null: none).
  void (*SetRowActivateProc)(ZDMItem item, ZDMRowActivateProc proc, void* clientData);
  /// Hears every link the user follows in an HTML item (layout head
  /// html_view, type kZDMHTMLViewType), which follows none itself; null:
  /// links do nothing. The item's text (SetText) is its page, HTML that
  /// runs no script and reads nothing from the network.
  void (*SetHTMLLinkProc)(ZDMItem item, ZDMLinkProc proc, void* clientData);
};
inline constexpr const char* kZDMScriptDialogSuiteName = "ZDM Script Dialog Suite";
inline constexpr std::uint32_t kZDMScriptDialogSuiteVersion = 1;

/// Item type names of layout-text items (ZDMItemSuite.GetTypeName).
inline constexpr const char* kZDMTextStaticType = "ZDM Text Static Type";
inline constexpr const char* kZDMTextStaticMultiLineType = "ZDM Text Static Multi Line Type";
inline constexpr const char* kZDMTextEditType = "ZDM Text Edit Type";
inline constexpr const char* kZDMTextEditReadOnlyType = "ZDM Text Edit Read-only Type";
inline constexpr const char* kZDMTextEditMultiLineType = "ZDM Text Edit Multi Line Type";
inline constexpr const char* kZDMTextEditMultiLineReadOnlyType =
    "ZDM Text Edit Multi Line Read-only Type";
inline constexpr const char* kZDMPasswordTextEditType = "ZDM Password Text Edit Type";
inline constexpr const char* kZDMSpinEditType = "ZDM Spin Edit Type";
inline constexpr const char* kZDMTextPushButtonType = "ZDM Text Push Button Type";
inline constexpr const char* kZDMTextCheckBoxType = "ZDM Text Check Box Type";
inline constexpr const char* kZDMTextRadioButtonType = "ZDM Text Radio Button Type";
inline constexpr const char* kZDMHierarchyListBoxType = "ZDM Hierarchy List Box Type";
inline constexpr const char* kZDMPictureStaticType = "ZDM Picture Static Type";
inline constexpr const char* kZDMSliderType = "ZDM Slider Type";
inline constexpr const char* kZDMScrollbarType = "ZDM Scrollbar Type";
inline constexpr const char* kZDMProgressBarType = "ZDM Progress Bar Type";
inline constexpr const char* kZDMFrameType = "ZDM Frame Type";
inline constexpr const char* kZDMMultiColumnListViewType = "ZDM Multi Column List View Type";
inline constexpr const char* kZDMHTMLViewType = "ZDM HTML View Type";
