#pragma once
// The host's view suites: views (one handle each) that panels, palettes,
// toolbars and the plug-in's floating windows are built from. The basic suite
// (verd_toolkit_suites.h) hands them out by name and version, like the
// dialog toolkits' suites.
//
// A view lives inside its parent; destroying a view destroys its children.
// A container lays its children out in the order they were made or added:
// in a row, in a table of rows of so many columns, or (a flip container)
// one under the other, hidden children taking no room. Every operation runs
// on the main thread; a handle that is not live raises kErrBadParameter.

#include <cstddef>
#include <cstdint>

#include "verd_annot_handler_record.h"
#include "verd_fixed.h"
#include "verd_menus.h"
#include "verd_types.h"

VERD_DECLARE_HANDLE(VXView);    // a view of the host's view suites
VERD_DECLARE_HANDLE(VXWindow);  // a floating window whose content is a view

/// View coordinates: pixels in the parent, right and bottom exclusive.
struct VXViewRect {
  std::int32_t left, top, right, bottom;
};

/// Event classes of AddEventProc. kVXViewGoes: the view is being destroyed
/// (by anyone); the procedure must not use the handle afterwards.
inline constexpr std::int32_t kVXViewGoes = 1;
/// The item-hit kind of a button pressed in a window.
inline constexpr std::int32_t kVXItemHit = 6;
/// Window events: the host destroys the window; the user asks to close it;
/// the window took a new size (the user's or the host's).
inline constexpr std::int32_t kVXWindowDestroyed = 0;
inline constexpr std::int32_t kVXWindowCloseAsked = 1;
inline constexpr std::int32_t kVXWindowResized = 2;

using VXViewEventProc = void (*)(VXView view, std::int32_t eventClass, void* clientData);
/// A property button was clicked; answers whether the click was handled.
using VXClickProc = bool (*)(VXView view, void* clientData);
using VXItemHitProc = void (*)(std::int32_t kind, VXView item, void* clientData);
using VXWindowEventProc = void (*)(VXWindow window, std::int32_t kind, void* clientData);

/// "VX Base View Suite", version 1: what every view does.
struct VXBaseViewSuite {
  std::size_t size;
  void (*Invalidate)(VXView view);
  void (*SetVisible)(VXView view, bool visible);
  bool (*IsVisible)(VXView view);
  void (*SetEnabled)(VXView view, bool enabled);
  bool (*IsEnabled)(VXView view);
  void (*GetFrame)(VXView view, VXViewRect* outFrame);
  void (*SetFrame)(VXView view, const VXViewRect* frame);
  /// Destroys the view and its children (their kVXViewGoes procedures run).
  void (*Destroy)(VXView view);
  /// A second registration of the same (class, proc, data) is ignored.
  void (*AddEventProc)(VXView view, std::int32_t eventClass, VXViewEventProc proc, void* data);
  void (*RemoveEventProc)(VXView view, std::int32_t eventClass, VXViewEventProc proc, void* data);
  /// The four-character code (or small number) the view was made with, 0 none.
  std::int32_t (*GetCode)(VXView view);
  /// The first view of that code inside a view, or null.
  VXView (*FindByCode)(VXView view, std::int32_t code);
};
inline constexpr std::uint32_t kVXBaseViewSuiteVersion = 1;

/// "VX Container View Suite", version 1.
struct VXContainerViewSuite {
  std::size_t size;
  /// A new row container inside a container (or a window's content).
  VXView (*NewContainer)(VXView parent);
  /// Moves a view to the end of a container.
  void (*AddChild)(VXView container, VXView child);
  void (*SetMargins)(VXView container, std::int32_t left, std::int32_t top, std::int32_t right,
                     std::int32_t bottom);
  void (*SetSpacing)(VXView container, std::int32_t spacing);
  /// A new table container (one row until SetColumnCount).
  VXView (*NewTableContainer)(VXView parent);
  /// Lays the table's children out in rows of that many; kErrBadParameter
  /// below 1.
  void (*SetColumnCount)(VXView table, std::int32_t columns);
  /// A new flip container: its children one under the other.
  VXView (*NewFlipContainer)(VXView parent);
};
inline constexpr std::uint32_t kVXContainerViewSuiteVersion = 1;

/// "VX Control View Suite", version 1: texts and buttons.
struct VXControlViewSuite {
  std::size_t size;
  VXView (*NewStaticText)(VXView parent, std::int32_t code);
  /// 0-terminated UTF-16; null is "".
  void (*SetText)(VXView view, const char16_t* text);
  /// A toggling button with a picture or a label.
  VXView (*NewPropertyButton)(VXView parent, std::int32_t code);
  /// Property and push buttons; a push button that has one no longer
  /// reaches its window's item-hit procedure.
  void (*SetClickProc)(VXView button, VXClickProc proc, void* data);
  void (*SetState)(VXView button, bool on);
  bool (*GetState)(VXView button);
  /// UTF-8; null is "".
  void (*SetLabel)(VXView button, const char* label);
  void (*SetToolTip)(VXView view, const char* tip);
  /// The button shows the icon (the caller keeps it alive); null removes it.
  void (*SetIcon)(VXView button, VerdIcon icon);
  /// A push button; a press in a window reaches its item-hit procedure.
  VXView (*NewPushButton)(VXView parent, std::int32_t code, const char* title);
};
inline constexpr std::uint32_t kVXControlViewSuiteVersion = 1;

/// "VX Window Suite", version 1: floating windows over the front window.
struct VXWindowSuite {
  std::size_t size;
  /// A new hidden window, its content a flip container; the caller's until
  /// Destroy (the host destroys what is left when it quits, telling the
  /// event procedure kVXWindowDestroyed). It belongs to (stays over) the
  /// window of the document whose alert scope is open, else the active one.
  VXWindow (*NewWindow)(const char* title);
  VXView (*ContentView)(VXWindow window);
  void (*Show)(VXWindow window);
  void (*Hide)(VXWindow window);
  /// No event procedure runs for a window its owner destroys.
  void (*Destroy)(VXWindow window);
  /// Shows the window and returns once EndModal ended the run.
  void (*RunModal)(VXWindow window);
  void (*EndModal)(VXWindow window);
  /// Button presses inside the window's content.
  void (*SetItemHitProc)(VXWindow window, VXItemHitProc proc, void* data);
  /// The close box and the host's destruction (the close box alone does not
  /// close the window).
  void (*SetEventProc)(VXWindow window, VXWindowEventProc proc, void* data);
};
inline constexpr std::uint32_t kVXWindowSuiteVersion = 1;

/// "VX Scroll View Suite", version 1: a view that shows one view, its
/// content, through an opening with scroll bars where the content is larger.
/// The content is as wide as the opening unless it needs more, and as tall
/// as it needs. A scroll view is a container of one: the first view made in
/// it or added to it (AddChild) becomes its content; a second raises
/// kErrBadParameter until the first goes.
struct VXScrollViewSuite {
  std::size_t size;
  VXView (*NewScrollView)(VXView parent, std::int32_t code);
  /// The part of the content shown, in the content's coordinates (an empty
  /// rectangle while it has no content).
  void (*GetVisibleRect)(VXView scroll, VXViewRect* outRect);
  /// Scrolls as little as shows `inside` (a view in the content), its top
  /// left corner first where it is larger than the opening.
  void (*ScrollToView)(VXView scroll, VXView inside);
};
inline constexpr std::uint32_t kVXScrollViewSuiteVersion = 1;

/// Return was pressed in a text field.
using VXTextFieldReturnProc = void (*)(VXView view, void* clientData);
/// "VX Text Field View Suite", version 1: a field of one line of text.
struct VXTextFieldViewSuite {
  std::size_t size;
  /// A new empty field inside a container, as wide as `columns` average
  /// characters at least.
  VXView (*Create)(VXView parent, std::int32_t code, std::int32_t columns);
  /// 0-terminated UTF-16; null is "". Text beyond the longest length is cut.
  void (*SetText)(VXView view, const char16_t* text);
  /// The text's length in UTF-16 units; with `out`, copies at most
  /// `capacity` - 1 units of it there and a 0 after them.
  std::int32_t (*GetText)(VXView view, char16_t* out, std::int32_t capacity);
  /// The longest text the user may type, in UTF-16 units.
  void (*SetMaxLength)(VXView view, std::int32_t units);
  void (*SetReturnProc)(VXView view, VXTextFieldReturnProc proc, void* data);
  /// Gives the field the keyboard, its text selected.
  void (*Focus)(VXView view);
};
inline constexpr std::uint32_t kVXTextFieldViewSuiteVersion = 1;

/// The user gave a combo box's text: Enter in its field, or an entry
/// chosen from its list (UTF-16, 0-terminated).
using VXComboBoxCommitProc = void (*)(VXView view, const char16_t* text, void* clientData);
/// "VX Combo Box View Suite", version 1: a field of one line of text with a
/// list of texts to choose from. Texts are 0-terminated UTF-16; null is "".
struct VXComboBoxViewSuite {
  std::size_t size;
  /// A new empty one inside a container, as wide as `columns` average
  /// characters at least.
  VXView (*Create)(VXView parent, std::int32_t code, std::int32_t columns);
  /// Empties the list; the field keeps its text.
  void (*RemoveAllItems)(VXView view);
  /// Adds a text at the end of the list; the field keeps its text.
  void (*AppendItem)(VXView view, const char16_t* text);
  std::int32_t (*GetItemCount)(VXView view);
  /// Puts the list's entry into the field; kErrBadIndex for no such entry.
  void (*SelectItem)(VXView view, std::int32_t index);
  void (*SetText)(VXView view, const char16_t* text);
  /// The field's length in UTF-16 units; with `out`, copies at most
  /// `capacity` - 1 units of it there and a 0 after them.
  std::int32_t (*GetText)(VXView view, char16_t* out, std::int32_t capacity);
  void (*SetCommitProc)(VXView view, VXComboBoxCommitProc proc, void* data);
};
inline constexpr std::uint32_t kVXComboBoxViewSuiteVersion = 1;

// Small views for editing the style of comments: a colour button, an
// opacity chooser, a line-width chooser, a line-style chooser, a check box,
// and a menu on a property button. Each Create makes a new view inside a
// container, named by a four-character code. A change procedure runs only
// for a change the user makes, never for one set through the suite.

/// A colour of a colour view: red, green and blue from 0 to 1, or none.
struct VXStyleColor {
  double red, green, blue;
  bool none;
};
/// Swatch styles of a colour view.
inline constexpr std::int32_t kVXSwatchFill = 0;        // a filled square
inline constexpr std::int32_t kVXSwatchFillOrNone = 1;  // a filled square; "no colour" offered
inline constexpr std::int32_t kVXSwatchStroke = 2;      // a ring
inline constexpr std::int32_t kVXSwatchText = 3;        // a letter over a bar

using VXColorChangeProc = void (*)(const VXStyleColor* color, void* clientData);
/// "VX Color Select View Suite", version 1.
struct VXColorSelectViewSuite {
  std::size_t size;
  VXView (*Create)(VXView parent, std::int32_t swatchStyle, std::int32_t code);
  void (*SetChangeProc)(VXView view, VXColorChangeProc proc, void* data);
  void (*SetColor)(VXView view, const VXStyleColor* color);
  /// Shows that what the view stands for has several colours, until the
  /// next SetColor or choice.
  void (*SetMixed)(VXView view);
};
inline constexpr std::uint32_t kVXColorSelectViewSuiteVersion = 1;

/// Opacity from 0 to 1.
using VXOpacityChangeProc = void (*)(float opacity, void* clientData);
/// "VX Transparency Select View Suite", version 1.
struct VXTransparencySelectViewSuite {
  std::size_t size;
  VXView (*Create)(VXView parent, std::int32_t code);
  void (*SetChangeProc)(VXView view, VXOpacityChangeProc proc, void* data);
  void (*SetValue)(VXView view, double opacity);
  double (*GetValue)(VXView view);
};
inline constexpr std::uint32_t kVXTransparencySelectViewSuiteVersion = 1;

/// A width in points.
using VXWidthChangeProc = void (*)(Fixed width, void* clientData);
/// "VX Line Weight Select View Suite", version 1. Choices are listed in the
/// order added; samples are the widths drawn as lines beside the choices.
/// A value that no choice has is shown as its number.
struct VXLineWeightSelectViewSuite {
  std::size_t size;
  VXView (*Create)(VXView parent, std::int32_t code);
  void (*SetChangeProc)(VXView view, VXWidthChangeProc proc, void* data);
  void (*SetValue)(VXView view, Fixed width);
  Fixed (*GetValue)(VXView view);
  /// The label is UTF-8 and copied.
  void (*AddChoice)(VXView view, Fixed width, const char* label);
  void (*AddSample)(VXView view, Fixed width);
};
inline constexpr std::uint32_t kVXLineWeightSelectViewSuiteVersion = 1;

inline constexpr std::int32_t kVXMaxDashes = 10;
/// One entry of a line-style view. `style` is the atom "S" (solid), "D"
/// (dashed: the first `dashCount` lengths) or kNullAtom for an entry shown
/// by its icon. The view keeps a copy; `icon` must outlive the view, and
/// `label` (UTF-8, may be null) is copied. `data` is the owner's.
struct VXLineStyleItem {
  SXAtom style;
  std::int32_t dashCount;
  Fixed dashes[kVXMaxDashes];
  VerdIcon icon;
  const char* label;
  void* data;
};
/// The chosen entry (the view's copy, valid during the call), or null for
/// the "no border" entry.
using VXLineStyleChangeProc = void (*)(const VXLineStyleItem* item, void* clientData);
/// "VX Line Style Select View Suite", version 1.
struct VXLineStyleSelectViewSuite {
  std::size_t size;
  VXView (*Create)(VXView parent, std::int32_t code);
  void (*SetChangeProc)(VXView view, VXLineStyleChangeProc proc, void* data);
  /// Shows the first entry equal to `item` (same style and dashes, and for
  /// icon entries the same data), a dashed pattern not listed as such, the
  /// "no border" entry for null, or nothing when `mixed`.
  void (*SetSelection)(VXView view, const VXLineStyleItem* item, bool mixed);
  void (*AddItem)(VXView view, const VXLineStyleItem* item);
  void (*RemoveAllItems)(VXView view);
  /// Whether the first entry is "no border", and its label (UTF-8).
  void (*SetNoneEnabled)(VXView view, bool enabled);
  void (*SetNoneLabel)(VXView view, const char* label);
};
inline constexpr std::uint32_t kVXLineStyleSelectViewSuiteVersion = 1;

using VXCheckBoxClickProc = void (*)(void* clientData, bool checked);
/// "VX Check Box View Suite", version 1.
struct VXCheckBoxViewSuite {
  std::size_t size;
  VXView (*Create)(VXView parent, std::int32_t code);
  /// UTF-8, copied.
  void (*SetTitle)(VXView view, const char* title);
  void (*SetChecked)(VXView view, bool checked);
  bool (*IsChecked)(VXView view);
  void (*SetClickProc)(VXView view, VXCheckBoxClickProc proc, void* data);
};
inline constexpr std::uint32_t kVXCheckBoxViewSuiteVersion = 1;

/// "VX Menu Button Suite", version 1: a property button that drops down a
/// menu (verd_menus.h) when pressed; its items' procedures are asked each
/// time it opens. The button holds a reference to the menu; null removes it.
struct VXMenuButtonSuite {
  std::size_t size;
  void (*SetMenu)(VXView button, VerdMenu menu);
};
inline constexpr std::uint32_t kVXMenuButtonSuiteVersion = 1;

/// The background of a notification view: red, green and blue, 0 to 255.
struct VXNotifyColor {
  std::uint8_t red, green, blue;
};
/// "VX Notify View Suite", version 1: a panel laid over a page view (at its
/// top, across the middle) for messages that come and go. The panel is a
/// row container: views made inside it line up in it; its static texts are
/// white. It goes with its page view, or with the base suite's Destroy.
struct VXNotifyViewSuite {
  std::size_t size;
  /// A new hidden panel over the page view with rounded corners and the
  /// background colour (null: the window's tool-tip colours).
  /// kErrBadParameter for a page view that is not live.
  VXView (*NewNotifyView)(VXPageView pageView, const VXNotifyColor* background);
  /// How opaque the panel is, 0 (gone) to 1; values outside are clamped.
  void (*SetOpacity)(VXView view, float opacity);
  /// A click on the panel or its texts (not on its buttons); the answer is
  /// not used.
  void (*SetClickProc)(VXView view, VXClickProc proc, void* data);
};
inline constexpr std::uint32_t kVXNotifyViewSuiteVersion = 1;
