#pragma once
// "VerdViewUserInterface": view suites, panels, items and deferred calls. Version 0x60000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_annot_handler_record.h"
#include "verd_authoring_record.h"
#include "verd_file_dialogs.h"
#include "verd_geometry.h"
#include "verd_notifications.h"
#include "verd_organizer.h"
#include "verd_panel_record.h"
#include "verd_prefs_panel.h"
#include "verd_progress.h"
#include "verd_properties_window.h"
#include "verd_table.h"
#include "verd_toolbars.h"
#include "verd_types.h"
#include "verd_view_suites.h"

/// The grab handles and outline of one selected annotation on one page.
VERD_DECLARE_HANDLE(VerdHandleGroup);

VERD_DECLARE_HANDLE(VerdOffscreen);       // an image being drawn off the screen
VERD_DECLARE_HANDLE(VerdFloatingEffect);  // something drawn floating over a page view
VERD_DECLARE_HANDLE(VerdTextCursor);      // where typed text would go in a page view

/// What a floating effect does for the host. Called on the main thread
/// while the effect is shown; `clientData` is the owner's.
struct VerdFloatingEffectProcs {
  std::size_t size;  // sizeof(VerdFloatingEffectProcs)
  /// Draws the effect into the port of the page view's paint pass.
  void (*Draw)(void* clientData, VXPageView pageView, VerdDrawPort port);
  /// The device rectangle the effect covers now.
  void (*GetBounds)(void* clientData, VXPageView pageView, DeviceRect* outRect);
  /// The page view it was shown in closed: the effect is hidden (may be null).
  void (*ViewClosed)(void* clientData, VXPageView pageView);
};

/// Classes of text for VerdViewUserInterface.GetUIFont.
inline constexpr std::int32_t kVerdUIFontStandard = 0;  // dialogs, lists, labels
inline constexpr std::int32_t kVerdUIFontSmall = 1;     // notes and captions
inline constexpr std::int32_t kVerdUIFontFixed = 2;     // text set in one width

/// The forms of VerdViewUserInterface.ToolButtonMenuItem.
inline constexpr std::int32_t kVerdToolButtonItemCommand = 0;  // runs the button
inline constexpr std::int32_t kVerdToolButtonItemMenu = 1;     // its drop-down as a submenu

/// Fills a view tool button's content; `content` is a flip container.
using VerdViewButtonBuildProc = void (*)(VXView content, void* clientData);

/// Asked before a window closes its document, after any text being typed
/// is ended and before the question about unsaved changes: false keeps the
/// document open. `clientData` is the registrant's.
using VerdDocCloseQueryProc = bool (*)(VXDoc doc, void* clientData);

/// Visibility bits of VerdPropsToolbarClient.Visibility.
inline constexpr std::uint32_t kVerdPropsToolbarShown = 1;      // show the strip
inline constexpr std::uint32_t kVerdPropsToolbarHasTarget = 2;  // comments or a tool to edit
inline constexpr std::uint32_t kVerdPropsToolbarRichText = 4;   // text is being edited
/// The client of the properties toolbar. Every procedure runs on the main
/// thread with the record's clientData first; the host catches nothing
/// (each procedure guards itself).
struct VerdPropsToolbarClient {
  std::size_t size;  // sizeof(VerdPropsToolbarClient)
  void* clientData;
  /// Fills the strip's content view (a flip container) for a window whose
  /// document is `doc` (may be null) and answers the toolbar object, which
  /// the host hands back to Update and DestroyToolbar; null when it failed.
  void* (*CreateToolbar)(void* clientData, VXDoc doc, VXView content);
  void (*DestroyToolbar)(void* clientData, void* toolbar);
  /// The window's selection, tool or document changed (several changes in
  /// a row come as one call, after the events under way).
  void (*Update)(void* clientData, VXDoc doc, VXView content, void* toolbar);
  /// kVerdPropsToolbar* bits for a window's document (may be null).
  std::uint32_t (*Visibility)(void* clientData, VXDoc doc);
};

/// Told each file the user chose in ChooseOpenFiles; false stops.
using VerdChosenFileProc = bool (*)(const char* path, void* clientData);

/// A right click on a view, at a point of the screen (global pixels).
using VXViewContextProc = void (*)(VXView view, std::int32_t x, std::int32_t y, void* clientData);

struct VerdViewUserInterfaceTable {
  VerdTableHeader header;

  /// Runs proc(clientData) once, later, from the event loop.
  void (*PostDeferredCall)(VerdDeferredProc proc, void* clientData);

  /// True when the user interface reads right to left (from the locale).
  bool (*IsRightToLeft)();

  // Files embedded in documents, as file attachment comments carry them.
  /// Asks the user for a file to attach, in an open dialog over the
  /// document's window. Answers its path (the caller releases it), or null
  /// when the user cancels. kErrGeneral when no window shows the document.
  SXPath (*ChooseFileToAttach)(VXDoc doc);
  /// Saves the file that a file attachment's "FS" dictionary embeds, byte
  /// for byte, where the user says in a save dialog, which proposes the
  /// file's name from the document reduced to a plain file name (no
  /// folders, no "..", no device names): the document never chooses the
  /// folder. False when the user cancels. kErrBadParameter when the
  /// dictionary embeds no file; a failed write raises its file error
  /// naming the file, and leaves no partial file behind.
  bool (*ExtractFileAttachment)(VXDoc doc, ZilObj fileSpecification);
  /// Opens the embedded file with the desktop's program for its type,
  /// after the user agreed in a question naming the file: it is written to
  /// a private temporary folder first. False when the user declines or no
  /// program could be started (the user is told). kErrBadParameter when the
  /// dictionary embeds no file.
  bool (*OpenFileAttachment)(VXDoc doc, ZilObj fileSpecification);

  /// Replaces the characters of text with the string of a key from the
  /// current resource file's strings (strings/en.txt in its folder); a key
  /// without a string leaves the text empty. kErrBadParameter for a null text.
  void (*LoadStringResource)(const char* key, SXText text);

  // Writes of the preferences VerdView reads. A value replaces what the key
  // held; nothing reaches the file before CommitPrefSection.
  void (*SetPrefBool)(const char* section, const char* key, bool value);
  void (*SetPrefInt)(const char* section, const char* key, std::int32_t value);
  void (*SetPrefAtom)(const char* section, const char* key, SXAtom value);
  void (*SetPrefDouble)(const char* section, const char* key, double value);
  void (*SetPrefString)(const char* section, const char* key, const char* value);
  /// Takes the text: the store destroys it.
  void (*SetPrefText)(const char* section, const char* key, SXText value);
  /// Stores a copy; the caller keeps its cabinet. PutPrefCabinet is the same.
  void (*SetPrefCabinet)(const char* section, const char* key, SXCabinet value);
  void (*PutPrefCabinet)(const char* section, const char* key, SXCabinet value);
  void (*RemovePref)(const char* section, const char* key);
  /// Writes the preferences to the file (FlushPrefSection is the same); a
  /// failure raises naming the file and keeps the old file whole.
  void (*CommitPrefSection)(const char* section);
  void (*FlushPrefSection)(const char* section);

  /// The page under a device point of the page view, or -1 between pages;
  /// kErrBadParameter for a stale view.
  std::int32_t (*PageAtDevicePoint)(VXPageView pageView, double x, double y);

  /// Shows a host error to the user: the detail of the last error raised
  /// when it has this code, else the code. In the front window as a
  /// warning; without a window as a line on standard error. Codes whose top
  /// four bits are 3 (cancelled by the user) and 0 show nothing.
  void (*ReportErrorCode)(std::int32_t code);

  /// True while the document's undo list is undoing or redoing a step:
  /// what changes meanwhile is no new step.
  bool (*IsUndoSuspended)(VXDoc doc);

  // The windows in which the viewer shows the pop-up annotations of comments.
  /// True when the comment's pop-up (or the pop-up itself) is open.
  bool (*IsAnnotPopupOpen)(PDAnnot annot);
  /// True when the window of a pop-up annotation is on the screen now: it is
  /// open, a window shows its document and its comment's page is in view.
  bool (*IsPopupShown)(PDAnnot popup);
  /// Opens the comment's pop-up on the page (of the comment's document),
  /// shows its window and puts the text cursor in it. kErrBadParameter for
  /// a comment without a pop-up; kErrGeneral when no window shows the
  /// document.
  void (*EditPopupOnPage)(PDAnnot annot, PDPage page);
  /// While the hooks of a pop-up note window's menu run, the comment or
  /// reply whose menu it is (the viewer has made it the selection of its
  /// document); null at other times.
  PDAnnot (*PopupMenuAnnot)();
  // Each page view times the press a plug-in's tool took last in it: the
  // timer starts at that press and runs until it is reset. Stale page
  // views raise kErrBadParameter.
  bool (*PageViewTimerActive)(VXPageView pageView);
  /// Ticks since the timer started; 0 while it does not run.
  std::uint32_t (*PageViewTimerTicks)(VXPageView pageView);
  /// The ticks two presses of a double click may lie apart (at least 1).
  std::int32_t (*TimerInterval)();
  void (*ResetPageViewTimer)(VXPageView pageView);
  /// Runs proc(clientData) once from the event loop, `ticks` from now.
  void (*CallAfterDelay)(VerdDeferredProc proc, void* clientData, std::int32_t ticks);
  /// The font the user interface shows text of a host script in, for a
  /// class of text (kVerdUIFont*): its family name, written with its
  /// terminator into the caller's buffer (cut to `capacity`), and its size
  /// in points. Every script gets the desktop's font: it falls back per
  /// character. kErrBadParameter for no buffer or no size.
  void (*GetUIFont)(std::int32_t script, std::int32_t fontClass, char* outName,
                    std::size_t capacity, double* outSize);
  /// The text cursor of a page view: its document's place in the page
  /// text (VerdView's "text selection"), or null while its document has
  /// neither a text selection nor an insertion point. Valid while the view
  /// lives.
  VerdTextCursor (*TextCursorOfPageView)(VXPageView pageView);
  /// Whether the cursor stands at an insertion point (nothing selected);
  /// the top of its line in device pixels. kErrBadParameter for a cursor
  /// of no page view, and for the place of one that is not set.
  bool (*TextCursorIsSet)(VerdTextCursor cursor);
  void (*TextCursorPoint)(VerdTextCursor cursor, double* outX, double* outY);
  /// Whether the document's window shows the panel of that name. This
  /// viewer shows no plug-in panels: false for every name. kErrBadParameter
  /// for a null document.
  bool (*IsPanelShown)(VXDoc doc, SXAtom panel);
  /// The part of a device rectangle under a device point, for resize
  /// cursors: 1 to 4 the corners clockwise from the top left, 5 to 8 the
  /// edges clockwise from the top, within `tolerance` units of the frame
  /// (inside or out); 0 elsewhere inside; -1 outside. With `mode` 0 only the
  /// inside (0) and outside (-1) are told apart. kErrBadParameter for a null
  /// rectangle.
  std::int32_t (*RectPartAtPoint)(const DeviceRect* rect, std::int32_t mode, double x, double y,
                                  std::int32_t tolerance);
  /// Asks the windows to show the button's procedures' answers anew.
  void (*RefreshToolButton)(VerdToolButton button);
  /// Whether the toolbar's buttons can be used (null: always).
  void (*SetToolbarEnableProc)(VerdToolbar toolbar, VerdToolbarEnableProc proc, void* clientData);
  /// A new toolbar that shows the buttons of two others, the first one's
  /// first; the parts no longer show on their own. kErrBadParameter for a
  /// taken or empty name or a stale part.
  VerdToolbar (*NewJoinedToolbar)(const char* name, const char* title, VerdToolbar first,
                                  VerdToolbar second);

  /// The longest time between two presses of a double click, in
  /// milliseconds, as the desktop sets it.
  std::int32_t (*DoubleClickInterval)();
  // The grab handles, outline and text quadrilaterals that the page views
  // draw over a page for a selected annotation. Points are in the page's
  // default user space; device points are the page view's pixels. A group
  // is its maker's until DestroyHandleGroup; a stale group raises
  // kErrBadParameter. Changes show after UpdateHandleGroup.
  /// A new empty group on a page (the group keeps its own page reference).
  VerdHandleGroup (*NewHandleGroup)(PDPage page);
  /// Adds a handle (hidden until enabled) for a hit part at a page point;
  /// answers its identifier, never 0.
  std::int32_t (*AddGroupHandle)(VerdHandleGroup group, std::int32_t part, double x, double y);
  /// Shows or hides a handle; kErrBadParameter for an identifier the group lacks.
  void (*EnableGroupHandle)(VerdHandleGroup group, std::int32_t handle, bool enable);
  /// Replaces the outline: a closed polygon of `count` page points (0: none).
  void (*SetHandleGroupOutline)(VerdHandleGroup group, std::int32_t count, const double* xs,
                                const double* ys);
  /// Replaces the quadrilaterals drawn as the selected text (0: none).
  void (*SetHandleGroupQuads)(VerdHandleGroup group, std::int32_t count, const FixedQuad* quads);
  /// Repaints the page views that show the group's page.
  void (*UpdateHandleGroup)(VerdHandleGroup group, std::int32_t flags);
  /// Removes the group from every view and frees it.
  void (*DestroyHandleGroup)(VerdHandleGroup group);
  /// The enabled handle under a device point of the page view, or 0.
  std::int32_t (*HitGroupHandle)(VerdHandleGroup group, VXPageView pageView, double x, double y);
  /// Whether a device point lies within `tolerance` pixels of the outline.
  bool (*HitGroupOutline)(VerdHandleGroup group, VXPageView pageView, double x, double y,
                          double tolerance);

  // Pictures drawn off the screen, in pixels from their top left, y down.
  // Begun at a size, drawn into, and ended into a host picture (a VerdIcon
  // that page ports draw and that the caller frees with ReleaseIcon).
  /// A new image of width by height pixels (1 to 8192 each), clear.
  VerdOffscreen (*BeginOffscreenImage)(std::int32_t width, std::int32_t height);
  /// What EraseOffscreen fills with: a colour (RGB, 0 to 1), or with null
  /// nothing at all (the image stays see-through).
  void (*SetOffscreenBackground)(VerdOffscreen image, const double* rgb);
  void (*EraseOffscreen)(VerdOffscreen image, const DeviceRect* rect);
  /// Draws a form object painted in the space `matrix` (a b c d h v) maps
  /// to the image's pixels; kErrBadParameter for an object that is no form.
  void (*OffscreenDrawForm)(VerdOffscreen image, ZilObj form, const double* matrix);
  /// Draws a page (its contents, without annotations) with a matrix from
  /// its user space to the image's pixels, clipped to `target`.
  void (*OffscreenDrawPage)(VerdOffscreen image, PDPage page, const DeviceRect* target,
                            const double* matrix);
  /// Ends drawing: the image becomes a host picture owned by the caller.
  VerdIcon (*EndOffscreenImage)(VerdOffscreen image);
  /// Frees a picture EndOffscreenImage gave; unknown ones are ignored.
  void (*ReleaseIcon)(VerdIcon icon);

  // Pictures that float over a page view above everything else (a comment
  // being dragged out or moved), drawn by their owner at each repaint.

  /// A new effect, hidden; the procedures are copied. kErrBadParameter for
  /// a record of another size or without Draw and GetBounds.
  VerdFloatingEffect (*NewFloatingEffect)(const VerdFloatingEffectProcs* procs, void* clientData);
  /// Hides and frees an effect; unknown ones are ignored.
  void (*DisposeFloatingEffect)(VerdFloatingEffect effect);
  /// Shows it over a page view (one at a time: shown elsewhere, it moves).
  void (*ShowFloatingEffect)(VerdFloatingEffect effect, VXPageView pageView);
  /// Hides it when it is shown in that page view.
  void (*HideFloatingEffect)(VerdFloatingEffect effect, VXPageView pageView);
  /// Its look or bounds changed: the old and the new bounds are drawn again.
  void (*UpdateFloatingEffect)(VerdFloatingEffect effect);

  /// Removes from the viewer document's document what no page shows:
  /// metadata and private application data, the information dictionary,
  /// attached files and scripts. It stays open and is marked changed.
  void (*RemoveHiddenInformation)(VXDoc doc);
  /// Takes a plug-in's authoring-handler record (verd_authoring_record.h):
  /// the viewer's multiple selection, its moves, deleting, cutting, copying
  /// and pasting of comments go through it. The host owns the record from
  /// now on and calls its Destroy when the viewer shuts down; a second
  /// record replaces (and destroys) the first. kErrBadParameter for a record
  /// of another size or one without ListSupportedTypes.
  void (*RegisterAuthoringHandler)(VerdAuthoringHandlerRecord* record);

  /// Adds a page to the Preferences window, ordered by the atom's name;
  /// kErrBadParameter for a null record, a wrong size or a record already
  /// registered. The window (Edit menu) is offered while a page is.
  void (*RegisterPrefsPanel)(VerdPrefsPanelRecord* record, SXAtom atom);
  /// Takes the page out; a shown window closes it first as if cancelled.
  /// A record never registered is ignored.
  void (*UnregisterPrefsPanel)(VerdPrefsPanelRecord* record);
  /// Shows the Preferences window over the active window at the page
  /// registered under `panel` ("Measuring" is the viewer's own), or at the
  /// first page for an atom no page has; returns when the window closes. A
  /// window already open turns to the page. kErrGeneral without a window
  /// system.
  void (*ShowPreferencesPanel)(SXAtom panel);

  /// The text size of the comments list: 0 small, 1 medium, 2 large.
  std::int32_t (*GetAnnotFontSize)();
  /// Stores it with the host's preferences; kErrBadParameter outside 0 to 2.
  void (*SetAnnotFontSize)(std::int32_t size);
  // The tooltip the host shows while the pointer rests on a comment. Rich
  // texts are array cabinets ("0", "1", ...) of span cabinets as the rich
  // contents operations use them (a "text" each, with its style keys).
  /// Shows a tooltip at the pointer over the page view: `title` is an array
  /// cabinet whose "0" holds the title's spans (its "hr" true draws a rule
  /// below it), `body` the spans of the text (null or empty: none). Both
  /// are read during the call and stay the caller's. `flags` is 1 (the
  /// tooltip of a comment). kErrBadParameter for a stale page view or a
  /// title that is no cabinet.
  void (*ShowAnnotTooltip)(VXPageView pageView, SXCabinet title, SXCabinet body,
                           std::int32_t flags);
  /// Makes a rich text ready to be shown, in place: the texts of its spans,
  /// at any depth, get their line ends as single line feeds and lose other
  /// control characters (tabs stay).
  void (*RichTextForDisplay)(SXCabinet richText);
  /// The same for a text meant for one line: line ends become spaces.
  void (*PrepareDisplayText)(SXText text);
  /// Drops what the pointer left pending over the page view: its comment
  /// tooltip goes. kErrBadParameter for a stale page view; null is ignored.
  void (*PageViewReset)(VXPageView pageView);
  // The strip under a window's toolbar that shows and edits the style of
  // the selected comments or of the current tool (VerdPropsToolbarClient).
  /// Hands the host a client; each window then asks it for the strip's
  /// contents, now and later. One client at a time: a second replaces the
  /// first (whose toolbars are destroyed). The record must live until
  /// UnregisterPropsToolbarClient, which destroys every toolbar it made
  /// before it returns; unknown records are ignored.
  void (*RegisterPropsToolbarClient)(const VerdPropsToolbarClient* client);
  void (*UnregisterPropsToolbarClient)(const VerdPropsToolbarClient* client);
  /// The title of the strip whose content view this is (UTF-8, copied).
  void (*SetPropsToolbarTitle)(VXView content, const char* title);
  // The modeless Properties window (verd_properties_window.h). A window
  // handle is valid from the provider's Fill until the window closes; other
  // handles are kErrBadParameter.
  /// Installs the one provider (null withdraws it; a shown window closes).
  /// kErrBadParameter for a record of another size.
  void (*SetPropertiesProvider)(VerdPropertiesProvider* provider);
  /// Adds a tab at a position (0 first; later tabs may be added before it);
  /// the host makes its dialog during the call. The tab starts hidden.
  /// kErrBadParameter for a wrong record or one whose id the window has.
  void (*AddPropertyPanel)(VerdPropsWindow window, VerdPropertyPanelRecord* record,
                           std::int32_t position);
  /// Shows or hides the tab of an id; an id the window lacks is ignored.
  void (*ShowPropertyPanel)(VerdPropsWindow window, SXAtom panelId, bool show);
  bool (*IsPropertyPanelShown)(VerdPropsWindow window, SXAtom panelId);
  /// The item of a tab by its four-character code, or null.
  ZDMItem (*GetPropertyPanelItem)(VerdPropsWindow window, SXAtom panelId, std::int32_t code);
  /// The record of a tab, or null.
  VerdPropertyPanelRecord* (*GetPropertyPanelRecord)(VerdPropsWindow window, SXAtom panelId);
  /// The window's title (UTF-8, copied).
  void (*SetPropertiesTitle)(VerdPropsWindow window, const char* title);
  /// One comment or several: the make-default box is offered for one only.
  void (*SetPropertiesSingleSelection)(VerdPropsWindow window, bool single);
  /// What the lock box shows: whether there is anything to lock, whether the
  /// selection is locked (several: all of them), and whether it may change.
  void (*SetPropertiesSelection)(VerdPropsWindow window, bool any, bool locked, bool editable);
  /// Whether the make-default box is on.
  bool (*PropertiesMakeDefault)(VerdPropsWindow window);
  /// Puts the host's label for values that differ ("(mixed)") into a text.
  void (*GetMixedValueText)(SXText outText);
  /// Makes a colour chooser on a push button; the record is copied. The
  /// chooser lives as long as its item. kErrBadParameter for a wrong record
  /// or an item that is no push button.
  VerdColorButton (*MakeColorButton)(const VerdColorButtonRecord* record);
  /// Shows a colour; null shows that the selected comments differ.
  void (*SetColorButtonColor)(VerdColorButton button, const VerdButtonColor* color);
  // Panels of a registered type stand beside each window's pages, one per
  // window and document; their rows are the host's, with the plug-in's
  // object attached. A stale panel or row raises kErrBadParameter.
  /// Registers a panel type; registering a name again replaces the record.
  void (*RegisterPanel)(const VerdPanelRecord* record);
  void (*UnregisterPanel)(SXAtom name);
  void (*SetPanelClientData)(VerdPanel panel, void* data);
  void* (*GetPanelClientData)(VerdPanel panel);
  /// The viewer document the panel's window shows, or null.
  VXDoc (*DocOfPanel)(VerdPanel panel);
  /// The document's panel of that type, or null.
  VerdPanel (*FindDocPanel)(VXDoc doc, SXAtom name);
  void (*ShowPanel)(VXDoc doc, SXAtom name);
  void (*HidePanel)(VXDoc doc, SXAtom name);
  /// A new row (kVerdInsert*); its object is null until SetItemObject.
  VerdListItem (*InsertListItem)(VerdPanel panel, std::int32_t relation, VerdListItem reference);
  /// Removes the row and its rows below (null: every row); ItemRemoved is
  /// told for each, children first.
  void (*RemoveListItem)(VerdPanel panel, VerdListItem item);
  void (*SetItemObject)(VerdPanel panel, VerdListItem item, void* object);
  void* (*GetItemObject)(VerdPanel panel, VerdListItem item);
  /// kVerdRelated*; null when there is none.
  VerdListItem (*GetRelatedItem)(VerdPanel panel, std::int32_t relation, VerdListItem item);
  bool (*GetItemFlag)(VerdPanel panel, VerdListItem item, std::int32_t flag);
  /// Changes the row's flag as the user would: ItemStateChanged is told.
  void (*SetItemFlag)(VerdPanel panel, VerdListItem item, std::int32_t flag, bool value);
  /// 0 for a row of the top level.
  std::int32_t (*GetItemDepth)(VerdPanel panel, VerdListItem item);
  /// Every row below `item` (null: all), in display order, until the walk
  /// answers false.
  void (*WalkListItems)(VerdPanel panel, VerdListItem item, VerdListWalkProc walk,
                        void* clientData);
  /// The row after or before in display order (expanded or not), or null.
  VerdListItem (*NextListItem)(VerdPanel panel, VerdListItem item);
  VerdListItem (*PreviousListItem)(VerdPanel panel, VerdListItem item);
  /// Writes up to `capacity` selected rows and answers how many there are.
  std::int32_t (*GetSelectedListItems)(VerdPanel panel, VerdListItem* out, std::int32_t capacity);
  /// Asks the rows (null: all) anew for their texts and sizes.
  void (*RefreshList)(VerdPanel panel, VerdListItem item);
  /// Nesting brackets: rows made and removed inside are shown at the end.
  void (*BeginListUpdate)(VerdPanel panel);
  void (*EndListUpdate)(VerdPanel panel);
  /// Scrolls the row into view, expanding the rows above it.
  void (*RevealItem)(VerdPanel panel, VerdListItem item);
  /// Opens the row's text editor (GetItemEditText, EndItemEdit).
  void (*EditListItem)(VerdPanel panel, VerdListItem item);
  /// A menu that drops down from a tool button (of a window's toolbar: from
  /// its arrow; the button itself still runs); the button holds its own
  /// reference.
  void (*AttachToolButtonMenu)(VerdToolButton button, VerdMenu menu);
  /// Called each time the menu is about to open (null: none).
  void (*SetMenuWillShowProc)(VerdMenu menu, void (*proc)(VerdMenu menu, void* clientData),
                              void* clientData);
  /// Opens the window's Find bar on the document.
  void (*SearchDoc)(VXDoc doc);
  // Dialogs over the active window for files of one type: `extension`
  // without the ".", `filterLabel` the type's name as the dialog shows it.
  /// Asks where to save, proposing `proposedName` (may be null) in the
  /// user's home folder. Answers the path (the caller releases it), or null
  /// when the user cancels.
  SXPath (*ChooseSaveFile)(const char* filterLabel, const char* extension,
                           const char* proposedName);
  /// Asks for one or more existing files and tells `proc` each absolute
  /// path in turn; answers how many it was told (0 when the user cancels).
  std::int32_t (*ChooseOpenFiles)(const char* filterLabel, const char* extension,
                                  VerdChosenFileProc proc, void* clientData);
  /// Asks the user for a folder, over the front modal dialog (else the
  /// front window), starting in `initialFolder` (null or "": the home
  /// folder). Writes its absolute path, UTF-8 and ended by a zero, into
  /// `out` and answers true; false when the user cancels. kErrBadParameter
  /// when the path does not fit into `capacity` bytes or a text is missing.
  bool (*ChooseFolder)(const char* prompt, const char* initialFolder, char* out,
                       std::int32_t capacity);
  /// A reference to the first item of the menu (not of its submenus) with
  /// that name, or null. kErrBadParameter for a stale menu.
  VerdMenuItem (*AcquireMenuItemByName)(VerdMenu menu, const char* name);
  /// Gives the item a new title (UTF-8, copied); a separator keeps "-".
  void (*SetMenuItemTitle)(VerdMenuItem item, const char* title);
  /// The 0-based index of the item in its menu, or -1 in none.
  std::int32_t (*MenuItemIndex)(VerdMenuItem item);
  /// A progress monitor (verd_progress.h) shown over the active window for
  /// work that holds up the event loop, with the client data to call it
  /// with; null when there is no window to show it over.
  const VerdProgressMonitor* (*GetProgressMonitor)(void** outClientData);
  /// File > Import Comments or Export Comments of the window that shows the
  /// document, as the user would choose it: the window asks for the file
  /// and shows what went wrong. kErrGeneral without a window;
  /// kErrBadParameter for a document no window shows.
  void (*ImportCommentsCommand)(VXDoc doc);
  void (*ExportCommentsCommand)(VXDoc doc);
  /// Makes an offscreen image see-through: every pixel's alpha is multiplied
  /// by `opacity` (0 to 1). For pictures that show where something would go,
  /// such as a stamp following the pointer. kErrBadParameter for an
  /// opacity outside 0 to 1 or an image that is null or ended.
  void (*FadeOffscreen)(VerdOffscreen image, double opacity);
  // Floating windows of the view suites that stay where the user left them,
  // and right clicks on their views.
  /// Keeps the window's frame under `name` in the preferences ("Window"): a
  /// frame kept by an earlier run is applied (true); every move and resize is
  /// kept, and a close only because its owner window closes hides it untold
  /// (it stays open for the next run). kErrBadParameter without a name.
  bool (*KeepWindowFrame)(VXWindow window, const char* name);
  /// Moves and sizes the window: its frame's top left and its content's
  /// size, in global pixels.
  void (*SetWindowFrame)(VXWindow window, const DeviceRect* frame);
  /// The usable area of the screen the window is on (before it is shown,
  /// its owner's screen, else the primary one), in global pixels.
  void (*GetWindowDisplayArea)(VXWindow window, DeviceRect* out);
  /// A right click (or the menu key) on the view calls `proc` with the
  /// point in global pixels; a null `proc` stops that.
  void (*SetViewContextProc)(VXView view, VXViewContextProc proc, void* data);
  /// Shows a menu at a point of the screen (global pixels) and runs the
  /// item chosen before it returns; answers whether one was chosen.
  /// kErrGeneral without a window system.
  bool (*PopUpMenuAtPoint)(VerdMenu menu, std::int32_t x, std::int32_t y);
  /// A tool button whose face is views of the plug-in's (verd_view_suites.h):
  /// each time a window's toolbar shows it, `build` fills a new empty flip
  /// container with them. The views live while that toolbar shows the
  /// button; their own procedures act, the button's execute procedure is
  /// not called. Placed and released like any other button.
  VerdToolButton (*NewViewToolButton)(SXAtom name, VerdViewButtonBuildProc build, void* clientData);
  /// Whether the point-anchored comment tools show where a comment would
  /// be anchored: the preference "PlacementPreview" of "Annots", true
  /// unless set otherwise.
  bool (*PlacementPreviewWanted)();
  /// Runs a kVerdEdit* command in the panel's open row editor; false when
  /// no editor is open or the command cannot run now (nothing selected to
  /// cut, nothing to undo). kErrBadParameter for a stale panel.
  bool (*PerformListEditCommand)(VerdPanel panel, std::int32_t command);
  /// Whether it could run now.
  bool (*CanPerformListEditCommand)(VerdPanel panel, std::int32_t command);
  // A panel beside a window's pages that shows one page of the viewer's
  // how-to texts (share/verdant/howto/NAME) at a time.

  /// Names the page the document's how-to panel shows, now when it is
  /// shown, else when it is next shown. kErrBadParameter for a null
  /// document or page, or a name that is not a plain file name.
  void (*SetHowToPage)(VXDoc doc, const char* page);
  /// Registers a how-to page under a name; one registered again replaces
  /// the old (its auto-show line stays). `file` is the page's plain file
  /// name, `title` (UTF-8) shows over it in the panel, `width` is the
  /// panel's width it asks for in pixels (0: the panel's own; the panel
  /// keeps most of the window for the document). SetHowToPage takes the
  /// name as well as the file. kErrBadParameter for a null or empty name, a
  /// file that is not a plain file name, a null title or a width below 0.
  void (*RegisterHowToPage)(const char* name, const char* file, const char* title,
                            std::int32_t width);
  /// The line (UTF-8) of the box a registered page shows at its foot when
  /// it opened by itself: ticked, and unticking it keeps the page from
  /// opening by itself again (the viewer remembers). Null or empty: no box.
  /// kErrBadParameter for a name no page is registered under.
  void (*SetHowToPageAutoShowText)(const char* name, const char* text);
  /// Shows a registered page by itself, as a document opens: the
  /// document's panel shows it with its box, unless the user unticked the
  /// box before. Answers whether it shows. kErrBadParameter for a name no
  /// page is registered under, or a document no window shows.
  bool (*ShowHowToPageForDoc)(VXDoc doc, const char* name);
  /// Shows the panel in the document's window (made on first use) at the
  /// page last set. kErrBadParameter for a document no window shows; a
  /// page that cannot be read is said so in the panel.
  void (*ShowHowToPanel)(VXDoc doc);
  /// Whether the document's window shows the panel now.
  bool (*IsHowToPanelShown)(VXDoc doc);
  /// The writing system of the user's language, as a VerdScriptCode.
  std::int16_t (*GetScriptCode)();
  /// A new item (the caller's reference) that shows the toolbar in the
  /// windows, or hides it, checked while it shows; the viewer titles it
  /// after the toolbar. Null for a toolbar that shows only as a part of
  /// another: a flyout, a part of a joined toolbar, a panel's.
  VerdMenuItem (*ToolbarMenuItem)(VerdToolbar toolbar);
  /// A new item (the caller's reference) for the plug-in tool button of
  /// that name, the first on a toolbar or a flyout; null when none is.
  /// kVerdToolButtonItemCommand: does what the button does, titled with its
  /// text and showing its picture (a square one: the last it had), enabled,
  /// checked and shown as the button is. kVerdToolButtonItemMenu: the
  /// menu that drops down from the button as its submenu, titled with the
  /// menu's title, enabled and shown as the button is; null when the button
  /// drops no menu (VerdViewUserInterface.AttachToolButtonMenu).
  VerdMenuItem (*ToolButtonMenuItem)(SXAtom name, std::int32_t form);
  /// Asks where to save with the dialog `desc` describes; the chosen
  /// name gets the first extension of the chosen filter when it has none.
  /// Answers the path (the caller releases it), or null when the user
  /// cancels. kErrBadParameter for a wrong size or no filter with an
  /// extension.
  SXPath (*SaveFileDialog)(const VerdSaveFileDialogDesc* desc);
  /// Zooms the page view to that many device pixels per page point (as
  /// VerdView.GetZoom answers; the view keeps it within its limits),
  /// keeping the middle of the view in place. kErrBadParameter for a zoom
  /// of 0 or less.
  void (*SetPageViewZoom)(VXPageView pageView, double pixelsPerPoint);
  // The organizer window (verd_organizer.h), opened with File > Organizer.
  /// Hands the host a provider; it is called at once when the organizer
  /// window exists, else when it is first made. The host keeps the record
  /// and its data until the process ends; the same record twice is one.
  /// kErrBadParameter for a record of another size.
  void (*RegisterOrganizerProvider)(const VerdOrganizerProvider* provider, void* clientData);
  /// Fills the caller's record with the entries selected in the organizer
  /// window; false (nothing filled) when there is no such window.
  /// kErrBadParameter for a record of another size.
  bool (*GetOrganizerSelection)(VerdOrganizerSelection* selection);
  /// Gives a selection back: its entries are no longer valid.
  void (*ReleaseOrganizerSelection)(VerdOrganizerSelection* selection);
  /// The entry tests: whether the entry is a PDF document, and whether it
  /// cannot be used now (its file is gone or cannot be read). A stale entry
  /// is kErrBadParameter.
  bool (*IsOrganizerEntryDocument)(VerdOrganizerEntry entry);
  bool (*IsOrganizerEntryUnavailable)(VerdOrganizerEntry entry);
  /// The entry's document: the one its window shows, else the file opened
  /// without a window and kept open by the organizer until its window
  /// closes. Raises naming the file when it cannot be opened.
  PDDoc (*OrganizerEntryDoc)(VerdOrganizerEntry entry);
  /// The resource file of a loaded plug-in (its bundle's resource folder,
  /// opened on first request), for VerdSupport.UseResourceFile.
  /// kErrBadParameter for a plug-in the host does not know; kErrGeneral
  /// when it has no resource folder.
  std::int16_t (*GetPluginResourceRef)(VerdExtension plugin);
  /// Alerts shown between a Begin and its End belong to the viewer
  /// document (null: to none): they show over its window and name it.
  /// Scopes nest; kErrBadParameter for an End without a Begin.
  void (*BeginAlertScope)(VXDoc doc);
  void (*EndAlertScope)();
  /// Runs the command an application URL names: "verdant:" and the name
  /// of a menu item anywhere in the menu bar ("verdant:Inbox"), already
  /// percent-decoded. Answers whether the item ran: false when no item has
  /// the name or it is hidden or disabled. kErrBadParameter for a text
  /// that does not start with "verdant:"; the command's errors pass on.
  bool (*HandleAppURL)(const char* url);
  // The strips above documents' pages that command handlers describe
  // (verd_message_bar.h).
  /// Asks the document's window (null: every window) to describe its
  /// message bars again and to ask every plug-in button's procedures anew,
  /// once the calls under way have returned. `messageBars` false asks only
  /// the buttons. A document no window shows is no error: nothing happens.
  void (*RefreshDocUI)(VXDoc doc, bool messageBars);
  /// The items the document's window shows now, highest first, as their
  /// kVerdMessageBarName atoms: fills at most `capacity` and answers how many
  /// there are. kErrBadParameter for a document no window shows.
  std::int32_t (*GetShownMessageBars)(VXDoc doc, SXAtom* outNames, std::int32_t capacity);
  /// Adds a question a window asks before it closes a document; questions
  /// are asked in the order added until one answers false. The same
  /// procedure and data twice is one.
  void (*AddDocCloseQuery)(VerdDocCloseQueryProc proc, void* clientData);
  /// Takes it out again; one never added is no error.
  void (*RemoveDocCloseQuery)(VerdDocCloseQueryProc proc, void* clientData);
  /// Lets a registered how-to page open by itself again, as it did before
  /// the user unticked its box (RegisterHowToPage, ShowHowToPageForDoc).
  /// kErrBadParameter for a name no page is registered under.
  void (*ResetHowToPage)(const char* name);
  /// Whether a browser-based review cannot start from the viewer document:
  /// true without a document, in the external window (its document is
  /// already the one on the web), for a document without a file to save a
  /// copy of, and when no mail table can send the invitation. Never raises.
  bool (*IsBrowserReviewUnavailable)(VXDoc doc);
};

/// Writing systems (GetScriptCode); others have numbers of their own.
enum VerdScriptCode : std::int16_t {
  kVerdScriptRoman = 0,
  kVerdScriptJapanese = 1,
  kVerdScriptTradChinese = 2,
  kVerdScriptKorean = 3,
  kVerdScriptArabic = 4,
  kVerdScriptHebrew = 5,
  kVerdScriptGreek = 6,
  kVerdScriptCyrillic = 7,
  kVerdScriptDevanagari = 9,
  kVerdScriptThai = 21,
  kVerdScriptSimpChinese = 25,
  kVerdScriptOther = 32,  // none of the above
};

inline constexpr std::uint32_t kVerdViewUserInterfaceVersion = 0x60000;
