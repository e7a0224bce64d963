#pragma once
// "VerdView": the viewer: documents, notifications, idle procedures, preferences. Version 0x70000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_alert.h"
#include "verd_annot_handler_record.h"
#include "verd_command_handler.h"
#include "verd_date.h"
#include "verd_geometry.h"
#include "verd_icons.h"
#include "verd_menus.h"
#include "verd_notifications.h"
#include "verd_pointer_tracker.h"
#include "verd_pref_ids.h"
#include "verd_selection_server.h"
#include "verd_table.h"
#include "verd_text_ranges.h"
#include "verd_text_search.h"
#include "verd_tool_record.h"
#include "verd_toolbars.h"
#include "verd_undo_record.h"

/// A pop-up menu hook: the menu's name, the menu being built (items may be
/// added; it is released when the menu closes), a word that is 0, and the
/// data the hook was added with.
using VerdPopupMenuHookProc = void (*)(SXAtom menuName, VerdMenu menu, std::uintptr_t unused,
                                       void* clientData);

/// What VerdView.GetLanguageInfo answers about.
enum VerdLanguageInfoKind : std::int32_t {
  kVerdLanguageTag = 0,  // a language tag ("en-US")
};
/// The record VerdView.GetLanguageInfo fills (40 bytes).
struct VerdLanguageInfo {
  std::int32_t size = sizeof(VerdLanguageInfo);
  std::int32_t kind = kVerdLanguageTag;
  char text[32] = {};  // 0-terminated
};

/// Told of each viewer document by VerdView.EnumDocs; answers false to stop.
using VerdDocEnumProc = bool (*)(VXDoc doc, void* clientData);

/// Pastes clipboard text into a page view (the text as UTF-8) with the data
/// it was set with; answers whether something was made.
using VerdTextPasteProc = bool (*)(VXPageView pageView, const char* text, void* clientData);

struct VerdViewTable {
  VerdTableHeader header;

  /// Registers a wrapped VerdNotifyProc for a notification, at the default
  /// priority. A second registration of the same (number, callback, data) is
  /// ignored.
  void (*RegisterNotification)(VerdNotification number, VerdExtension extension,
                               VerdCallback handler, void* clientData);
  /// The same, at a priority: higher priorities are told first.
  void (*RegisterNotificationPriority)(VerdNotification number, VerdExtension extension,
                                       VerdCallback handler, void* clientData,
                                       std::int32_t priority);
  /// Removes a registration in constant time; removing one that does not
  /// exist does nothing.
  void (*UnregisterNotification)(VerdNotification number, VerdExtension extension,
                                 VerdCallback handler, void* clientData);
  /// Registers an idle procedure (a plain VerdIdleProc) with a period in ticks.
  void (*RegisterIdleProc)(VerdIdleProc proc, void* clientData, std::int32_t period);
  void (*UnregisterIdleProc)(VerdIdleProc proc, void* clientData);
  /// The front viewer document, or null.
  VXDoc (*GetActiveDoc)();

  // The file dialogs need the window and come with it.

  /// The path of a special folder (VerdFolderDomain, VerdSpecialFolder from
  /// verd_files.h: the user's XDG folders with "verdant/" below them),
  /// created with its parents when `create` is set. Answers 0 with the path
  /// (released by the caller) and the file system, or a file code and null.
  std::int32_t (*SpecialFolderPath)(std::int32_t domain, std::int32_t kind, bool create,
                                    SXFileSys* outFileSys, SXPath* outPath);
  /// Splits the item's name at its last "." into base and extension (without
  /// the "."), each new C text in host memory that the caller frees with
  /// VerdSupport.Free; no extension (none, or only a leading ".") gives null.
  /// False, with both null, for a path without a name ("/").
  bool (*SplitFileName)(SXFileSys fileSys, SXPath path, char** outBase, char** outExtension);
  /// The item's name as the viewer shows it ("/" for the root): bytes of the
  /// name that are no UTF-8 show as U+FFFD. Writes the name into the caller's
  /// text `outText` and, as a new UTF-8 C text in host memory that the caller
  /// frees (VerdSupport.Free), into `outBytes`; either may be null. Answers 0.
  std::int32_t (*FileDisplayName)(SXFileSys fileSys, SXPath path, SXText outText, char** outBytes);

  /// The date as the viewer shows dates ("2007-02-01 09:05:03", the same in
  /// every locale), in host memory that the caller frees (VerdSupport.Free).
  /// kErrBadParameter for a record that is no date.
  char* (*FormatDate)(const DateTimeRec* date);

  /// The host script of the user interface (0, UTF-8, in this host).
  std::int32_t (*CurrentScript)();

  // The viewer's preferences by section and key (C texts), written through
  // VerdViewUserInterface and kept in the user's config folder. A key that
  // is missing or holds another type answers the default (or null).
  bool (*GetPrefBool)(const char* section, const char* key, bool defaultValue);
  std::int32_t (*GetPrefInt)(const char* section, const char* key, std::int32_t defaultValue);
  SXAtom (*GetPrefAtom)(const char* section, const char* key, SXAtom defaultValue);
  double (*GetPrefDouble)(const char* section, const char* key, double defaultValue);
  /// A new C text in host memory (VerdSupport.Free), or null.
  char* (*GetPrefString)(const char* section, const char* key);
  /// A new text that the caller destroys, or null.
  SXText (*GetPrefText)(const char* section, const char* key);
  /// A new cabinet (a copy) that the caller destroys, or null.
  SXCabinet (*GetPrefCabinet)(const char* section, const char* key);
  /// Fills `outValue` with a numbered preference (verd_pref_ids.h): its type
  /// and value, the default when none is stored; a text is the caller's to
  /// free. kErrBadParameter for a number that names no preference.
  void (*GetPrefById)(VerdPrefId number, VerdPrefValue* outValue);
  /// Stores a numbered preference and writes it to the file at once; the
  /// value's type must be the number's. The caller keeps the value's text.
  /// kErrBadParameter (nothing stored) for a wrong number, type or value.
  void (*SetPrefById)(VerdPrefId number, const VerdPrefValue* value);

  /// Fills the caller's text with a field of the current user's identity:
  /// 0 login name, 1 full name, 2 organisation, 3 e-mail, 4 department,
  /// 5 title, 6 first name, 7 last name, 8 reading of the organisation. The
  /// login name and full name come from the system's user database; a field
  /// the system does not keep is empty. kErrBadParameter for another number.
  void (*GetIdentityField)(std::int32_t field, SXText outText);
  /// Writes the user interface's three-letter language code ("ENU", "JPN",
  /// "CHT", "CHS", "KOR", ...) with its terminator into the caller's buffer
  /// of `capacity` bytes (at least 4, else kErrBadParameter).
  void (*GetLanguageCode)(char* outCode, std::size_t capacity);

  // Plug-in tools (verd_tool_record.h) and the page views they work in. In a
  // run without a window there is no page view and no active tool.

  /// Adds a plug-in tool to every window, now and later; the host holds the
  /// record until UnregisterTool. A second registration changes nothing.
  void (*RegisterTool)(VerdToolRecord* record);
  /// Withdraws the record from every window (the default tool takes over
  /// where it was active); unknown records are ignored.
  void (*UnregisterTool)(VerdToolRecord* record);
  /// The front window's active tool when it is a plug-in's; null otherwise.
  VerdToolRecord* (*GetActiveTool)();
  /// The tool that stands for the host's default tool: null.
  VerdToolRecord* (*GetDefaultTool)();
  /// Makes the record (null: the default tool) active in the front window.
  /// kErrBadParameter for an unregistered record; kErrGeneral when there is
  /// no window.
  void (*SetActiveTool)(VerdToolRecord* record, bool persistent);
  /// The record's type atom; kErrBadParameter for an unregistered record.
  SXAtom (*ToolType)(VerdToolRecord* record);
  /// The page view's current page (the page at its top), 0-based.
  std::int32_t (*PageViewPageNumber)(VXPageView pageView);
  /// A device point of the page view to the page's default user space of
  /// `page`, and back; kErrBadParameter for a stale view or a wrong page.
  void (*DevicePointToPage)(VXPageView pageView, std::int32_t page, double x, double y,
                            double* outX, double* outY);
  void (*PagePointToDevice)(VXPageView pageView, std::int32_t page, double x, double y,
                            double* outX, double* outY);

  /// The viewer document that shows a document in a window, or null (none
  /// shows it, or there is no window).
  VXDoc (*DocOfPDDoc)(PDDoc doc);
  /// Adds an entry that has been done to the document's undo list; the host
  /// owns it from now on and frees it through the handler. A null document
  /// or handler is kErrBadParameter and the entry is freed.
  void (*AddUndo)(VXDoc doc, const VerdUndoHandler* handler, void* entry);
  /// Entries added until the matching end form one step of the Edit menu,
  /// named by the title of its first entry.
  void (*BeginUndoTransaction)(VXDoc doc);
  void (*EndUndoTransaction)(VXDoc doc);
  /// Shows a modal alert and answers the button chosen (1, 2 or 3), writing
  /// the check box's final state into the record. Without a window the
  /// message goes to standard error and the first button is chosen only
  /// when the run accepts alerts (--yes), else the second (a note's one
  /// button is always chosen). kErrBadParameter for a record of another
  /// size, no message or no button.
  std::int32_t (*ShowAlert)(VerdAlertRecord* record);
  /// The value stored under a don't-show-again key; 0 when none.
  std::int32_t (*GetDontShowAgain)(const char* key);
  /// Stores a value under a don't-show-again key in the preferences.
  void (*PutDontShowAgain)(const char* key, std::int32_t value);

  /// The viewer document a page view shows; its document-model document;
  /// the page view of a viewer document (each has one), or null without a
  /// window; the document-model page of the page view's current page (a
  /// new reference the caller releases, PDModel.ReleasePage).
  VXDoc (*DocOfPageView)(VXPageView pageView);
  PDDoc (*PDDocOfDoc)(VXDoc doc);
  VXPageView (*PageViewOfDoc)(VXDoc doc);
  PDPage (*PageOfPageView)(VXPageView pageView);
  /// Many changes follow: the page view does not repaint until the matching
  /// End, which repaints it whole. Operations nest; kErrBadParameter for an
  /// End without a Begin.
  void (*BeginPageViewOperation)(VXPageView pageView);
  void (*EndPageViewOperation)(VXPageView pageView);

  // Plug-in annotation handlers (verd_annot_handler_record.h), one per
  // subtype. Annotations of a subtype without one are drawn from their
  // normal appearance and are not clickable.

  /// Hands the host a handler for the subtype its GetType answers; it
  /// replaces an earlier record of that subtype. The host holds the record
  /// until UnregisterAnnotHandler. kErrBadParameter for a record of another
  /// size or without GetType.
  void (*RegisterAnnotHandler)(VerdAnnotHandlerRecord* record);
  /// Withdraws a record; unknown records are ignored.
  void (*UnregisterAnnotHandler)(VerdAnnotHandlerRecord* record);
  /// The record registered for a subtype atom, or null.
  VerdAnnotHandlerRecord* (*AnnotHandlerOfType)(SXAtom subtype);

  // Device rectangles are whole pixels of the page view (int32, never
  // narrower), rounded outward.

  /// The annotation's rectangle in the page view (its NoZoom and NoRotate
  /// flags applied); with `outMatrix` (a b c d h v, doubles) also the
  /// matrix that maps its normal appearance's form space onto the device.
  /// kErrBadParameter for a stale view or an annotation not on a page.
  void (*AnnotDeviceRect)(VXPageView pageView, PDAnnot annot, DeviceRect* outRect,
                          double* outMatrix);
  /// The visible part of the page view, in its device pixels.
  void (*PageViewAperture)(VXPageView pageView, DeviceRect* outRect);
  /// The zoom of the page view (1.0 is 72 device pixels per inch at a
  /// device scale of 1) and its device pixels per logical pixel.
  double (*GetZoom)(VXPageView pageView);
  double (*GetDeviceScale)(VXPageView pageView);
  /// Asks for a repaint of a device rectangle (null: the whole view).
  void (*InvalidatePageViewRect)(VXPageView pageView, const DeviceRect* rect);
  /// Shows a page (0-based) / scrolls so that a device point of the current
  /// layout comes to the top left of the aperture.
  void (*GoToPage)(VXPageView pageView, std::int32_t page);
  void (*ScrollPageViewTo)(VXPageView pageView, std::int32_t x, std::int32_t y);
  /// The topmost annotation under a device point, or null.
  PDAnnot (*AnnotAtDevicePoint)(VXPageView pageView, double x, double y);
  /// A drag is under way: phase 0 begins, 2 reports the rectangle dragged,
  /// 1 ends. While one is under way the view auto-scrolls at its edges.
  void (*PageViewDragPhase)(VXPageView pageView, std::int32_t phase, const DeviceRect* rect);

  /// Takes the page view's drawing port. Inside a paint pass (a handler's
  /// Draw) it is that pass's; otherwise it is the view's overlay, which
  /// this call clears: feedback is drawn anew each time and goes away with
  /// the next acquire or ClearOverlay. Null when the view cannot draw.
  VerdDrawPort (*AcquirePagePort)(VXPageView pageView);
  /// Gives the port back; overlay drawing then shows.
  void (*ReleasePagePort)(VXPageView pageView, VerdDrawPort port);
  /// Removes the overlay's feedback.
  void (*ClearOverlay)(VXPageView pageView);
  /// Pen of a port: colour (RGB, 0 to 1), width in device pixels, mode
  /// (0 plain, 1 contrasting with what lies under it, 2 dotted).
  void (*PortSetPen)(VerdDrawPort port, double red, double green, double blue, double width,
                     std::int32_t mode);
  void (*PortDrawLine)(VerdDrawPort port, double x0, double y0, double x1, double y1);
  void (*PortFrameRect)(VerdDrawPort port, const DeviceRect* rect);
  void (*PortFillRect)(VerdDrawPort port, const DeviceRect* rect, double red, double green,
                       double blue, double opacity);
  /// Draws a form object (a PDF form XObject of the page view's document)
  /// with a form-to-device matrix, clipped to `clip` (null: no clip).
  /// kErrBadParameter for an object that is no form.
  void (*PortDrawForm)(VerdDrawPort port, ZilObj form, const double* matrix,
                       const DeviceRect* clip);
  /// Draws an icon centred in a device rectangle.
  void (*PortDrawIcon)(VerdDrawPort port, VerdIcon icon, const DeviceRect* rect);
  /// Draws UTF-8 text in the pen's colour in the interface font, `size`
  /// device pixels high, its baseline starting at (x, y).
  void (*PortDrawText)(VerdDrawPort port, double x, double y, const char* text, double size);
  /// The device width and height of such a text.
  void (*MeasurePortText)(const char* text, double size, double* outWidth, double* outHeight);

  /// The mouse as the last event left it: whether the left button is down,
  /// and where the pointer is in device pixels of the page view. Neither
  /// waits nor runs the event loop: a drag follows the pointer through a
  /// tracker (TrackPointer below), not by asking in a loop.
  bool (*IsMouseStillDown)();
  void (*GetMousePosition)(VXPageView pageView, double* outX, double* outY);
  /// kVerdModifier* bits of the keys held now.
  std::int16_t (*ModifierKeys)();
  /// True once Escape was pressed since the last press began.
  bool (*CheckCancelKey)();

  /// A cursor by its number (VerdCursorId); null for an unknown number.
  VerdCursor (*GetCursor)(std::int32_t id);
  /// Shows a cursor over the page view until the pointer moves on.
  void (*SetCursor)(VerdCursor cursor);
  VerdCursor (*GetCurrentCursor)();

  // Each viewer document has one selection of annotations (on one page).
  /// Removes every annotation from the document's selection.
  void (*ClearAnnotSelection)(VXDoc doc);
  /// Adds an annotation of a page view's page to its document's selection
  /// (a selection on another page is cleared first).
  void (*AddAnnotToSelection)(VXPageView pageView, PDAnnot annot);
  void (*RemoveAnnotFromSelection)(VXPageView pageView, PDAnnot annot);
  bool (*IsAnnotInSelection)(VXPageView pageView, PDAnnot annot);
  /// The selected annotations: their number, and the one at an index.
  std::int32_t (*AnnotSelectionCount)(VXDoc doc);
  PDAnnot (*AnnotSelectionAt)(VXDoc doc, std::int32_t index);

  // Toolbars and buttons of plug-ins (verd_toolbars.h). A toolbar shows in
  // every window once it holds a button, unless it is a flyout or part of a
  // joined toolbar. Stale handles raise kErrBadParameter.

  /// The toolbar of that name, or null.
  VerdToolbar (*GetToolbarByName)(const char* name);
  /// A new empty toolbar with a UTF-8 title (may be empty);
  /// kErrBadParameter when the name is empty or taken.
  VerdToolbar (*NewToolbar)(const char* name, const char* title);
  /// A new button named by an atom, on no toolbar yet. A separator is a
  /// gap that does nothing.
  VerdToolButton (*NewToolButton)(SXAtom name, bool separator);
  /// Takes the button off every toolbar and frees it.
  void (*ReleaseToolButton)(VerdToolButton button);
  /// The button's procedures; null removes one (the button then does
  /// nothing, is enabled, not marked and shown).
  void (*SetToolButtonExecuteProc)(VerdToolButton button, VerdToolButtonExecuteProc proc,
                                   void* clientData);
  void (*SetToolButtonEnableProc)(VerdToolButton button, VerdToolButtonTestProc proc,
                                  void* clientData);
  void (*SetToolButtonMarkedProc)(VerdToolButton button, VerdToolButtonTestProc proc,
                                  void* clientData);
  void (*SetToolButtonVisibleProc)(VerdToolButton button, VerdToolButtonTestProc proc,
                                   void* clientData);
  /// The tip shown over the button (UTF-8; copied).
  void (*SetToolButtonHelpText)(VerdToolButton button, const char* text);
  /// The text on the button (UTF-8; copied). The label shows beside an
  /// icon only from priority 600 up.
  void (*SetToolButtonLabel)(VerdToolButton button, const char* label, std::int16_t priority);
  /// The button of that name on the toolbar, or null.
  VerdToolButton (*FindToolbarButton)(VerdToolbar toolbar, SXAtom name);
  /// Puts the button on the toolbar beside a neighbour of it (null: at an
  /// end), where VerdToolbarPosition says. A button stands on one toolbar:
  /// adding it again moves it.
  void (*AddToolbarButton)(VerdToolbar toolbar, VerdToolButton button, std::int16_t position,
                           VerdToolButton neighbour);
  /// Gives the button a flyout: the toolbar's buttons drop down from it.
  /// Null removes the flyout.
  void (*SetToolButtonFlyout)(VerdToolButton button, VerdToolbar flyout);
  /// The colour the button shows beside its text: red, green and blue from
  /// 0 to 1 (copied); null shows none. The colour a tool will draw with.
  void (*SetToolButtonColor)(VerdToolButton button, const double* rgb);
  /// Shows a toolbar again in every window, or hides it, as the window's
  /// toolbar menu does; a part of a joined toolbar shows or hides the
  /// joined one.
  void (*SetToolbarShown)(VerdToolbar toolbar, bool shown);

  /// True once for each context (right-button) press in the page view that
  /// came while a tracker held the pointer, with where it was in device
  /// pixels; it is forgotten when the next click begins. The tracker itself
  /// is told of the press as it comes (kContextPress).
  bool (*TakeContextClick)(VXPageView pageView, double* outX, double* outY);

  /// The picture on the button (held by the host; null: none). A button
  /// with a colour shows it as a bar below the picture.
  void (*SetToolButtonIcon)(VerdToolButton button, VerdIcon icon);
  /// The button's picture, or null.
  VerdIcon (*ToolButtonIcon)(VerdToolButton button);

  // The tools of the front window by their type atoms: a plug-in tool's
  // type, or the host's own "Hand" and "Select".

  /// The type of the tool that was active before the active one; the null
  /// atom when there was none or there is no window.
  SXAtom (*PreviousToolType)();
  /// Makes the tool of that type active; false when the window has no such
  /// tool or there is no window.
  bool (*ActivateToolOfType)(SXAtom type, bool persistent);
  /// Begins (true) or ends (false) a long operation: the wait cursor shows
  /// over the windows until every begin has its end. Without a window only
  /// the count is kept. An end without a begin is ignored.
  void (*SetBusy)(bool busy);
  /// Ticks (kTicksPerSecond a second) since the host started.
  std::uint32_t (*TickCount)();
  // Menus and items (verd_menus.h). Titles and names are UTF-8 C texts that
  // the host copies. A plug-in's items are found by name by app.runCommand;
  // "-" as a title makes a separator. Where there is no window the menus
  // still exist, and only pop-ups need one.
  /// A new, empty menu owned by `extension`; the caller holds a reference.
  VerdMenu (*NewMenu)(const char* title, const char* name, VerdExtension extension);
  /// Gives back a reference (null is ignored).
  void (*ReleaseMenu)(VerdMenu menu);
  /// The menu's name as an atom.
  SXAtom (*MenuName)(VerdMenu menu);
  std::int32_t (*MenuItemCount)(VerdMenu menu);
  /// A reference to the item at a 0-based index; kErrBadParameter outside
  /// the menu.
  VerdMenuItem (*AcquireMenuItemByIndex)(VerdMenu menu, std::int32_t index);
  /// Puts an item into a menu at a position: 0 first, kVerdMenuEnd (or any
  /// index past the end) last, a negative one second to last. An item is in
  /// one menu at a time (kErrBadParameter; CopyMenuItem makes another), and
  /// a menu cannot go into itself.
  void (*AddMenuItem)(VerdMenu menu, VerdMenuItem item, std::int32_t position);
  /// A new item in no menu, with a reference for the caller. `submenu` (may
  /// be null) is held by the item; `longMenusOnly` is kept and not used;
  /// `shortcut` is a character typed with kVerdMenuKey* `modifiers` (0: no
  /// shortcut); `icon` (may be null) is shown beside the title.
  VerdMenuItem (*NewMenuItem)(const char* title, const char* name, VerdMenu submenu,
                              bool longMenusOnly, char shortcut, std::int16_t modifiers,
                              VerdIcon icon, VerdExtension extension);
  /// Gives back a reference (null is ignored).
  void (*ReleaseMenuItem)(VerdMenuItem item);
  /// Takes an item out of its menu; one in no menu is left alone.
  void (*RemoveMenuItem)(VerdMenuItem item);
  /// The item's procedures: a wrapped VerdMenuItemExecuteProc or
  /// VerdMenuItemComputeProc (null removes it) and the client data it gets.
  /// Without an enable procedure an item is enabled, without a visible one
  /// shown, without a marked one never checked. A disabled item does not run.
  void (*SetMenuItemExecuteProc)(VerdMenuItem item, VerdCallback execute, void* clientData);
  void (*SetMenuItemEnableProc)(VerdMenuItem item, VerdCallback enable, void* clientData);
  void (*SetMenuItemMarkedProc)(VerdMenuItem item, VerdCallback marked, void* clientData);
  void (*SetMenuItemVisibleProc)(VerdMenuItem item, VerdCallback visible, void* clientData);
  /// A reference to the item's submenu, or null.
  VerdMenu (*AcquireSubmenu)(VerdMenuItem item);
  /// A new item in no menu with the same title, name, shortcut, icon,
  /// procedures and submenu (shared, not copied).
  VerdMenuItem (*CopyMenuItem)(VerdMenuItem item);
  /// The menu bar that every window shows.
  VerdMenubar (*GetMenubar)();
  /// A reference to a menu of the menu bar by name: the viewer's "File",
  /// "Edit", "View" and "Document", or a plug-in's; null when none. The
  /// viewer's own items are the window's: these menus list only the items
  /// plug-ins added, which show below the viewer's.
  VerdMenu (*AcquireMenuByName)(VerdMenubar menubar, const char* name);
  /// The 0-based index of a menu in the menu bar, or -1.
  std::int32_t (*MenubarIndexOfMenu)(VerdMenubar menubar, VerdMenu menu);
  /// Puts a plug-in's menu into the menu bar at an index (past the end:
  /// last); the bar holds it. kErrBadParameter for a menu there already.
  void (*AddMenuToMenubar)(VerdMenubar menubar, VerdMenu menu, std::int32_t index);
  /// Takes a plug-in's menu out of the menu bar (unknown menus are ignored).
  void (*RemoveMenuFromMenubar)(VerdMenubar menubar, VerdMenu menu);
  /// Shows a menu at a device point of a page view and waits for the user.
  /// The chosen item's command runs before this returns when `runChosen`;
  /// `highlighted` is the index of the item shown under the pointer (-1:
  /// none). Answers whether an item was chosen; kErrGeneral without a window.
  bool (*PopUpMenu)(VXPageView pageView, VerdMenu menu, double x, double y, bool runChosen,
                    std::int32_t highlighted);
  // Icons (verd_icons.h) for menus, buttons and lists. An icon lives until
  // the process ends.
  /// An icon from pictures: of kind kVerdIconImage one stream per state, of
  /// kind kVerdIconBundle one stream for all. The host reads each stream to
  /// its end and closes it, also on failure. kErrBadParameter for another
  /// kind or no stream; kErrGeneral when no stream holds a picture.
  VerdIcon (*NewIconFromStreams)(std::int32_t kind, const VerdIconStream* streams,
                                 std::int32_t count);
  /// An icon from a picture file (UTF-8 path); kErrGeneral naming the file
  /// when it holds no picture.
  VerdIcon (*NewIconFromFile)(const char* path);
  /// The bytes of a picture of the current resource file, by image name
  /// ("A_NoteToolDyn_Sm_N.bundle"), in host memory that the caller frees
  /// (VerdSupport.Free), with their count; null when it has no such image.
  /// The file's images/images.txt says which picture stands for a name.
  void* (*LoadImageResource)(const char* name, std::size_t* outSize);
  /// The size in pixels of an icon's normal picture.
  void (*IconSize)(VerdIcon icon, std::int32_t* outWidth, std::int32_t* outHeight);
  /// The kind of a viewer document's selection: the atom "Authoring" while
  /// annotations are selected, else "Text" while page text is, else kNullAtom.
  SXAtom (*GetSelectionType)(VXDoc doc);
  /// True once the viewer document is closed or closing: its window has
  /// let go of it (also for a handle of no open document).
  bool (*IsDocClosing)(VXDoc doc);
  /// Adds a wrapped VerdPopupMenuHookProc that the viewer calls each time it
  /// builds the pop-up menu of that name (the pop-up note window's menu is
  /// "VXTextAnnotPopupMenu"), before the menu shows. The menu a hook gets
  /// holds the items of the hooks before it; the viewer's own items of that
  /// menu follow them. Hooks stay for the life of the process and run in
  /// the order they were added; the same (name, hook, data) twice is one.
  /// kErrBadParameter for an empty name or a null hook.
  void (*AddPopupMenuHook)(const char* menuName, VerdCallback hook, void* clientData);
  // The window's File > Save and Save As (also when closing asks to save)
  // go through these two, so a plug-in may replace them by number
  // (VerdSupport.ReplaceSelector: SaveDocument is 210, SaveDocumentAs 243)
  // to run a check first. Both answer false when nothing was saved (the
  // user cancelled, or a replacement declined) and raise when saving failed.
  /// Saves a viewer document to its file; one that has none asks for a name.
  bool (*SaveDocument)(VXDoc doc);
  /// Asks for a file name and saves the viewer document there.
  bool (*SaveDocumentAs)(VXDoc doc);
  /// Moves a point of the page's default user space (16.16) onto the
  /// nearest crossing of the viewer's grid: lines every "Originals"/
  /// "GridWidth" across and "GridHeight" up (points, 72 when unset or not
  /// above 0), starting "GridOffsetX" and "GridOffsetY" from the bottom
  /// left of the page's box. Whether tools snap is "Originals"/
  /// "SnapToGrid". kErrBadParameter for a stale page or no point.
  void (*SnapPointToGrid)(PDPage page, FixedPoint* point);
  // The page text a viewer document selects, character by character in
  // reading order. A selection runs from an anchor to a focus, each a place
  // between two characters; where they meet is the insertion point (the
  // text cursor). Quads and points are in the page's default user space;
  // GetSelectionType answers "Text" while text (and no comment) is
  // selected. Main thread only.

  /// Places the insertion point at a device point of a page view (with
  /// `clicks` 2 selects the word there, with 3 the line) or, with `extend`,
  /// moves the focus there; the page view then follows the pointer with
  /// the selection until the button comes up, from its own events (call it
  /// from a click callback; a tracker started there hears the release after
  /// the selection has reached its end). False, changing nothing, when no
  /// text lies under the point. kErrBadParameter for a stale page view.
  bool (*StartTextSelectionAt)(VXPageView pageView, double x, double y, std::int32_t clicks,
                               bool extend);
  /// Whether the document's text selection holds a character; its first
  /// and last page (either pointer may be null).
  bool (*TextSelectionPages)(VXDoc doc, std::int32_t* outFirst, std::int32_t* outLast);
  /// The selection's quadrilaterals on a page (upper left, upper right,
  /// lower left, lower right as the text reads), one per line, in reading
  /// order. Answers their number; writes at most `capacity` (`outQuads` may
  /// be null to count).
  std::int32_t (*TextSelectionQuads)(VXDoc doc, std::int32_t page, FixedQuad* outQuads,
                                     std::int32_t capacity);
  /// The selected text of a page (-1: of every page, a line break between
  /// pages) as UTF-8 with its terminator, cut to `capacity`; answers the
  /// full length in bytes without the terminator. Lines end with "\n".
  std::size_t (*TextSelectionText)(VXDoc doc, std::int32_t page, char* outText,
                                   std::size_t capacity);
  /// Removes the selection and the insertion point.
  void (*ClearTextSelection)(VXDoc doc);
  /// Makes the selection an insertion point at its start or its end.
  void (*CollapseTextSelection)(VXDoc doc, bool toEnd);
  /// The insertion point, when the document has one and nothing is
  /// selected: its page and the line of the cursor from its top to its foot.
  bool (*TextInsertionLine)(VXDoc doc, std::int32_t* outPage, FixedPoint* outTop,
                            FixedPoint* outFoot);
  /// Selects the character (or, with `word`, the word) next to the
  /// insertion point, after it when `forward`; false when there is none.
  bool (*SelectNextToInsertionPoint)(VXDoc doc, bool forward, bool word);
  /// The text of a page whose characters lie inside a rectangle of the
  /// page (UTF-8, as TextSelectionText). kErrBadParameter for a page out of
  /// range; kErrGeneral when the page's text cannot be read.
  std::size_t (*PageTextInRect)(PDDoc doc, std::int32_t page, const FixedRect* rect, char* outText,
                                std::size_t capacity);
  /// Shows the Properties window for the viewer document's selection
  /// (building the window when none is open); kErrGeneral without a window
  /// or without a provider (verd_properties_window.h).
  void (*ShowSelectionProperties)(VXDoc doc);
  /// Keeps a field of the current user's identity (numbers as for
  /// GetIdentityField) in the preferences; from then on GetIdentityField
  /// answers it. An empty text gives the field back to the system.
  /// kErrBadParameter for another number or no text.
  void (*SetIdentityField)(std::int32_t field, SXText text);
  // Commands by handler record (verd_command_handler.h). The name is the
  // command's: app.runCommand finds a handler by it, runs it on the front
  // document (in a batch run, the script's) with its own parameters and
  // raises a host error when it did not run. Main thread only.
  /// Registers the record under a name and calls its Init; a name taken
  /// already is kErrBadParameter. The record stays the caller's.
  void (*RegisterCommandHandler)(SXAtom name, const VerdCommandHandler* handler);
  /// The record registered under a name, or null.
  const VerdCommandHandler* (*FindCommandHandler)(SXAtom name);
  /// The command's cabinet under a key ("Params", "ParamsDesc"), the
  /// command's and valid until that key is set again; null when none.
  SXCabinet (*GetObjectCabinet)(VerdCommand command, const char* key);
  /// Keeps a copy of the cabinet under the key; null removes the key.
  void (*SetObjectCabinet)(VerdCommand command, const char* key, SXCabinet cabinet);
  /// 0 when the command runs on its own, more inside a sequence.
  std::int32_t (*CommandRunMode)(VerdCommand command);
  /// True when the sequence that runs the command takes care of its output.
  bool (*CommandOutputHandled)(VerdCommand command);
  /// The document the command runs on.
  PDDoc (*CommandDocument)(VerdCommand command);
  /// The procedure through which a run reports a failure.
  VerdCommandErrorProc (*CommandErrorProc)(VerdCommand command);
  // The text of pages as the viewer reads it for selecting, searched and
  // asked about. Main thread only.
  /// Whether a device point of a page view lies on a line of text.
  bool (*PointIsOverText)(VXPageView pageView, double x, double y);
  /// Finds every occurrence of a phrase (UTF-8; runs of white space in it
  /// match any space or line break) in the document's pages, in reading
  /// order: one entry per line of each occurrence. Answers the number of
  /// entries and fills at most `capacity` of them. An empty phrase finds
  /// nothing.
  std::int32_t (*FindDocumentText)(PDDoc doc, const char* phrase, std::uint32_t options,
                                   VerdTextHit* outHits, std::int32_t capacity);
  /// Asks the person in a window what to search for and mark: false when
  /// they cancel. The text (UTF-8, cut at `capacity`) and the
  /// kVerdTextSearch* options are the caller's. kErrGeneral without a
  /// window to ask in.
  bool (*AskSearchRedact)(VXDoc doc, char* outText, std::size_t capacity,
                          std::uint32_t* outOptions);
  /// Sets the wrapped VerdTextPasteProc that Edit > Paste runs when no
  /// comment was copied and the system clipboard holds text; it gets the
  /// window's page view. Paste is enabled for clipboard text only while one
  /// is set; a later call replaces it, a null callback removes it.
  void (*SetClipboardTextPaste)(VerdCallback paste, void* clientData);
  /// Runs a registered command on a document as the user asks for it: a
  /// fresh command, then `params` (null: none) through its SetParams, then
  /// its dialog when `showDialog` and it has one, else, without `params`,
  /// its Prepare; then its Run. False when the user cancelled the dialog.
  /// Raises the error the run reported, or kErrGeneral when it did not run;
  /// kErrBadParameter for a name no handler has or no document.
  bool (*RunCommandOnDoc)(SXAtom name, PDDoc doc, SXCabinet params, bool showDialog);
  /// Prints every page of a document with the comments that print. With
  /// `showDialog` the print dialog comes first (false: the user cancelled).
  /// Without it the pages go to the default printer: the preference
  /// "DefaultPrinterName", where an absolute path ending in ".pdf" names a
  /// PDF file to write, else the system's default printer. kErrGeneral when
  /// there is no printer; a page that cannot be drawn or a printer that
  /// cannot be written raise their errors.
  bool (*PrintDoc)(PDDoc doc, bool showDialog);
  /// Shows a copy of a document made in memory (a report) in a new window,
  /// as an untitled document named after `title` (UTF-8): Save asks where
  /// to write it. The caller keeps `doc` and closes it. Answers the
  /// document the window shows, which lives until the window closes.
  /// kErrBadParameter for no document or an empty title; kErrGeneral when
  /// there is no window to show it in (a batch run) or the copy cannot be
  /// written or opened.
  PDDoc (*OpenDocCopyInWindow)(PDDoc doc, const char* title);
  // A document's selection of one object of a plug-in's kind (see
  // verd_selection_server.h). While it is set, GetSelectionType answers the
  // kind; it does not touch the comment or text selection. Main thread only.

  /// Adds a kind (registering it again changes nothing); kErrBadParameter
  /// for a record of the wrong size or without a kind procedure.
  void (*RegisterSelectionServer)(const VerdSelectionServer* server);
  /// Makes `data` (the plug-in's; the host neither reads nor frees it) the
  /// document's selection of a registered kind. kErrBadParameter for an
  /// unregistered kind or a document that is not open.
  void (*SetSelection)(VXDoc doc, SXAtom kind, void* data);
  /// The data of the document's selection of a plug-in's kind, or null.
  void* (*GetSelectionData)(VXDoc doc);
  /// Ends the document's selection of a plug-in's kind (none: nothing).
  void (*ClearSelection)(VXDoc doc);
  /// Calls proc for each viewer document open in a window, in the windows'
  /// order, until it answers false. None in a run without windows.
  void (*EnumDocs)(VerdDocEnumProc proc, void* clientData);
  /// The title of the window that shows the viewer document (its file's
  /// name), as a new host text for the caller to destroy; empty for a
  /// document no window shows.
  SXText (*DocWindowTitle)(VXDoc doc);
  /// Opens a file (a UTF-8 path) in a new window, or brings forward the
  /// window that shows it already, and answers its viewer document.
  /// kErrGeneral when there is no window (a batch run) or the file does not
  /// open (the window has told the user why).
  VXDoc (*OpenDocInWindow)(const char* path);
  /// Brings the window of a viewer document to the front.
  /// kErrBadParameter for a document no window shows.
  void (*BringDocToFront)(VXDoc doc);
  /// Closes the window of a viewer document, asking first about unsaved
  /// changes; answers whether it closed. kErrBadParameter for a document no
  /// window shows.
  bool (*CloseDocWindow)(VXDoc doc);
  /// Adds a procedure that fills the context menu of a button when it is
  /// right-clicked (the menu shows only when some procedure added an item;
  /// the chosen item runs). The same (proc, data) twice is one.
  /// kErrBadParameter for a stale button or a null procedure.
  void (*AddToolButtonMenuProc)(VerdToolButton button, VerdToolButtonMenuProc proc,
                                void* clientData);
  /// Removes it again; an unknown one is ignored.
  void (*RemoveToolButtonMenuProc)(VerdToolButton button, VerdToolButtonMenuProc proc,
                                   void* clientData);
  // Range lists of page text (verd_text_ranges.h) made by the viewer; each
  // new list is the caller's to destroy (CoreTool.DestroyRangeList).
  /// The occurrences of a phrase as FindDocumentText finds them: one new
  /// list per occurrence, holding its one range. Answers the number of
  /// occurrences and makes lists for at most `capacity` of them
  /// (`outLists` may be null to count, making none).
  std::int32_t (*FindTextRangeLists)(PDDoc doc, const char* phrase, std::uint32_t options,
                                     PDTextRangeList* outLists, std::int32_t capacity);
  /// The document's text selection as a new list per page it touches, the
  /// later pages chained after the first; null when no text is selected.
  PDTextRangeList (*TextSelectionRangeList)(VXDoc doc);
  /// Search and Redact: asks in the document's window what to look for
  /// (AskSearchRedact), finds it, and hands the occurrences as range lists
  /// to the "COMMENTS" table's selector 10 (comments_table.h), with the
  /// window's progress monitor. Nothing happens when the person cancels.
  /// kErrGeneral without a window, or when no plug-in serves the selector.
  void (*ShowSearchRedact)(VXDoc doc);
  /// Runs the item's command as choosing it would, when it is enabled (a
  /// separator never runs); answers whether it ran. The item need not be in
  /// a menu: the caller holds a reference to it. Host errors of the command
  /// pass on; kErrBadParameter for a stale item.
  bool (*ExecuteMenuItem)(VerdMenuItem item);
  /// The answer of the item's enable procedure (true without one).
  bool (*IsMenuItemEnabled)(VerdMenuItem item);
  /// Fills `info` (the caller sets `size` to sizeof(VerdLanguageInfo) and
  /// `kind`) with the user's language: for kVerdLanguageTag the language
  /// tag of the messages locale as HTTP carries it ("en-US", "ja"), from
  /// LC_ALL, else LC_MESSAGES, else LANG. Answers false when the locale
  /// names no language ("C", "POSIX", none). kErrBadParameter for another
  /// size or kind.
  bool (*GetLanguageInfo)(VerdLanguageInfo* info);
  /// Opens a PDF file (a POSIX path, UTF-8) as the user would: in a window
  /// of its own (the one that shows it already, when there is one); in a
  /// run without windows as a document that stays open until the run ends
  /// or CloseDocument. Those who follow kDocDidOpen are told. Answers the
  /// document; a file that cannot be opened raises why.
  PDDoc (*OpenDocAtPath)(const char* path);
  /// Closes a document opened so, or the window that shows it (asking
  /// first about unsaved changes); false when it stays open.
  bool (*CloseDocument)(PDDoc doc);
  /// From now on the page view hands every pointer event to the tracker
  /// (verd_pointer_tracker.h) until its OnPointer answers false; call it
  /// from a click callback to follow the drag that the press began. A
  /// tracker held already is dropped first (its Dropped is called). The
  /// caller keeps the record alive meanwhile. kErrBadParameter for a stale
  /// page view or a record of the wrong size.
  void (*TrackPointer)(VXPageView pageView, VerdPointerTracker* tracker);
  /// Takes a tracker back from whichever page view holds it, without
  /// calling it; nothing happens for one that none holds.
  void (*EndPointerTracking)(VerdPointerTracker* tracker);
  /// A new read stream (the caller closes it) over the pixels of the icon's
  /// normal picture: rows from the top, each pixel four bytes alpha, red,
  /// green, blue, not premultiplied; its size into the two outs. Null when
  /// the picture has no pixels. kErrBadParameter for a handle that is no icon.
  SXStream (*IconPixelStream)(VerdIcon icon, std::int32_t* outWidth, std::int32_t* outHeight);
  /// Opens a "verdant:" link (UTF-8): "verdant:NAME?key=value&key=value"
  /// runs the command NAME, whose handler's Describe must answer
  /// "IsURLCommand" true, with the parameters as its "Params" cabinet of
  /// texts (each escape "%XX" decoded once), on the front document or none.
  /// kErrBadParameter, saying why, for a link longer than 64 KiB, one that
  /// does not read (a bad escape, a parameter given twice) or names no such
  /// command; the command's failure passes on. Main thread only.
  void (*OpenCommandLink)(const char* link);
  /// True when this run of the program is the second running copy that
  /// shows an online document in an external window (`--external-window`),
  /// as a web browser would start it; false for the application itself.
  bool (*IsExternalWindowMode)();
  /// True when the viewer document is shown in an external window: every
  /// document of a run in that mode, none of the application's.
  bool (*IsExternalDoc)(VXDoc doc);
  /// The web address a document was opened from (UTF-8, percent-escaped as
  /// the server has it): a working copy's origin on a web server, or the
  /// address the external window fetched its private copy from. Copies at
  /// most `size` - 1 bytes and a terminating zero into `buffer` (which may
  /// be null when `size` is 0) and answers the address's whole length; 0
  /// for a document opened from a plain file. kErrBadParameter for a
  /// handle that is no open document. Main thread only.
  std::size_t (*WebAddressOfDoc)(PDDoc doc, char* buffer, std::size_t size);
  /// Where the pointer was when the page view's own menu was last asked
  /// for (a right click on a page away from any comment), as a device
  /// point of the view; false when it never was. The menu is "Page": the
  /// viewer shows it when pop-up menu hooks of that name add items.
  /// kErrBadParameter for a stale view.
  bool (*LastClickPoint)(VXPageView pageView, double* outX, double* outY);
  /// The window system's time stamp, in milliseconds on the clock of
  /// VerdPointerEvent.timeMs, of the last press, move or release in a page
  /// view; 0 before the first. A cursor procedure, which gets no event, asks
  /// this for the time of the move it answers. Main thread only.
  std::uint64_t (*LastPointerEventTime)();
};

inline constexpr std::uint32_t kVerdViewVersion = 0x70000;
