// The host's "VerdView" table.
#include <algorithm>
#include <cstddef>
#include <string>

#include "host/bars/menus/menu_ops.h"
#include "host/bars/toolbars/toolbar_ops.h"
#include "host/comments/annots/annot_view_ops.h"
#include "host/comments/authoring/clipboard_text_paste.h"
#include "host/compare/compare_ops.h"
#include "host/desktop/busy_state.h"
#include "host/icons/host_icons.h"
#include "host/icons/icon_pixels.h"
#include "host/records/doc_window_ops.h"
#include "host/records/undo_ops.h"
#include "host/records/view_ops.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/event_loop.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/notification_center.h"
#include "host/runtime/files/path_texts.h"
#include "host/runtime/files/special_folders.h"
#include "host/runtime/identity/ui_language.h"
#include "host/runtime/identity/user_identity.h"
#include "host/runtime/prefs/numbered_prefs.h"
#include "host/runtime/prefs/pref_ops.h"
#include "host/runtime/text/script_ops.h"
#include "host/runtime/time/viewer_date.h"
#include "host/tables/served_table.h"
#include "host/tables/served_tables.h"
#include "host/viewer/textselect/search_redact_dialog.h"
#include "host/viewer/textselect/text_search.h"
#include "host/viewer/textselect/text_selection_ops.h"
#include "verd_view_table.h"

#include "host/bars/menus/popup_menu_hooks.h"
#include "host/commands/command_ops.h"
#include "host/desktop/window_mode.h"
#include "host/document/annots/page_grid_ops.h"
#include "host/document/model/model_document.h"
#include "host/document/model/served_saves.h"
#include "host/records/viewer_front.h"
#include "host/widgets/properties/properties_ops.h"

#include "host/bars/toolbars/object_selection.h"
#include "host/opening/doc_open_ops.h"
#include "host/print/print_ops.h"
#include "host/viewer/reports/report_window_ops.h"
#include "host/viewer/textselect/search_redact.h"
#include "host/viewer/textselect/text_range_lists.h"
namespace verdant {

namespace {

/// A working copy's origin, else the external window's fetched address.
std::size_t WebAddressOfDoc(PDDoc doc, char* buffer, std::size_t size) {
  const ModelDocument& document = ModelDocumentOf(doc, "WebAddressOfDoc");
  const std::string address =
      document.originUrl().empty() ? OnlineCopyAddress(document.path()) : document.originUrl();
  if (buffer != nullptr && size > 0) {
    const std::size_t n = std::min(address.size(), size - 1);
    address.copy(buffer, n);
    buffer[n] = '\0';
  }
  return address.size();
}

/// "Authoring" while the document's annotation selection holds any.
/// "Authoring" while the document's annotation selection holds any, else
/// "Text" while it has selected text.
SXAtom SelectionType(VXDoc doc) {
  const auto count = VerdViewServed().table.AnnotSelectionCount;
  if (count == nullptr || menu_ops::IsDocClosing(doc)) return kNullAtom;
  if (const SXAtom kind = ObjectSelections::Instance().KindOf(doc); kind != kNullAtom) return kind;
  if (count(doc) > 0) return InternAtom("Authoring");
  if (textselect::HasSelectedText(doc)) return InternAtom("Text");
  return kNullAtom;
}

/// A plug-in's selection of a document that is no longer open is gone.
ObjectSelections& SelectionsOf(VXDoc doc) {
  ObjectSelections& selections = ObjectSelections::Instance();
  if (menu_ops::IsDocClosing(doc)) selections.Clear(doc);
  return selections;
}

// The operations, in the order the struct declares them.
const VerdViewTable kOperations = {
    .header = TableHeaderFor<VerdViewTable>(),
    .RegisterNotification =
        [](VerdNotification number, VerdExtension extension, VerdCallback handler,
           void* clientData) {
          RegisterNotification(number, extension, handler, clientData, kDefaultNotifyPriority);
        },
    .RegisterNotificationPriority = &RegisterNotification,
    .UnregisterNotification = &UnregisterNotification,
    .RegisterIdleProc = &RegisterIdleProc,
    .UnregisterIdleProc = &UnregisterIdleProc,
    .GetActiveDoc = &view_ops::GetActiveDoc,
    .SpecialFolderPath = &verdant::SpecialFolderPath,
    .SplitFileName = &verdant::SplitFileName,
    .FileDisplayName = &verdant::FileDisplayName,
    .FormatDate =
        [](const DateTimeRec* date) { return GuardHostOp([&] { return FormatDate(date); }); },
    .CurrentScript = &host_scripts::CurrentScript,
    .GetPrefBool = &prefs::GetPrefBool,
    .GetPrefInt = &prefs::GetPrefInt,
    .GetPrefAtom = &prefs::GetPrefAtom,
    .GetPrefDouble = &prefs::GetPrefDouble,
    .GetPrefString = &prefs::GetPrefString,
    .GetPrefText = &prefs::GetPrefText,
    .GetPrefCabinet = &prefs::GetPrefCabinet,
    .GetPrefById = &prefs::GetPrefById,
    .SetPrefById = &prefs::SetPrefById,
    .GetIdentityField = &verdant::GetIdentityField,
    .GetLanguageCode = &verdant::GetLanguageCode,
    .RegisterTool = &view_ops::RegisterTool,
    .UnregisterTool = &view_ops::UnregisterTool,
    .GetActiveTool = &view_ops::GetActiveTool,
    .GetDefaultTool = &view_ops::GetDefaultTool,
    .SetActiveTool = &view_ops::SetActiveTool,
    .ToolType = &view_ops::ToolType,
    .PageViewPageNumber = &view_ops::PageViewPageNumber,
    .DevicePointToPage = &view_ops::DevicePointToPage,
    .PagePointToDevice = &view_ops::PagePointToDevice,
    .DocOfPDDoc = &view_ops::DocOfPDDoc,
    .AddUndo = &view_ops::AddUndo,
    .BeginUndoTransaction = &view_ops::BeginUndoTransaction,
    .EndUndoTransaction = &view_ops::EndUndoTransaction,
    .ShowAlert = &verdant::ShowAlert,
    .GetDontShowAgain = &verdant::GetDontShowAgain,
    .PutDontShowAgain = &verdant::PutDontShowAgain,
    .DocOfPageView = &view_ops::DocOfPageView,
    .PDDocOfDoc = &view_ops::PDDocOfDoc,
    .PageViewOfDoc = &view_ops::PageViewOfDoc,
    .PageOfPageView = &view_ops::PageOfPageView,
    .BeginPageViewOperation = &view_ops::BeginPageViewOperation,
    .EndPageViewOperation = &view_ops::EndPageViewOperation,
    .RegisterAnnotHandler = &view_ops::RegisterAnnotHandler,
    .UnregisterAnnotHandler = &view_ops::UnregisterAnnotHandler,
    .AnnotHandlerOfType = &view_ops::AnnotHandlerOfType,
    .AnnotDeviceRect = &view_ops::AnnotDeviceRect,
    .PageViewAperture = &view_ops::PageViewAperture,
    .GetZoom = &view_ops::GetZoom,
    .GetDeviceScale = &view_ops::GetDeviceScale,
    .InvalidatePageViewRect = &view_ops::InvalidatePageViewRect,
    .GoToPage = &view_ops::GoToPage,
    .ScrollPageViewTo = &view_ops::ScrollPageViewTo,
    .AnnotAtDevicePoint = &view_ops::AnnotAtDevicePoint,
    .PageViewDragPhase = &view_ops::PageViewDragPhase,
    .AcquirePagePort = &view_ops::AcquirePagePort,
    .ReleasePagePort = &view_ops::ReleasePagePort,
    .ClearOverlay = &view_ops::ClearOverlay,
    .PortSetPen = &view_ops::PortSetPen,
    .PortDrawLine = &view_ops::PortDrawLine,
    .PortFrameRect = &view_ops::PortFrameRect,
    .PortFillRect = &view_ops::PortFillRect,
    .PortDrawForm = &view_ops::PortDrawForm,
    .PortDrawIcon = &view_ops::PortDrawIcon,
    .PortDrawText = &view_ops::PortDrawText,
    .MeasurePortText = &view_ops::MeasurePortText,
    .IsMouseStillDown = &view_ops::IsMouseStillDown,
    .GetMousePosition = &view_ops::GetMousePosition,
    .ModifierKeys = &view_ops::ModifierKeys,
    .CheckCancelKey = &view_ops::CheckCancelKey,
    .GetCursor = &view_ops::GetCursor,
    .SetCursor = &view_ops::SetCursor,
    .GetCurrentCursor = &view_ops::GetCurrentCursor,
    .ClearAnnotSelection = &view_ops::ClearAnnotSelection,
    .AddAnnotToSelection = &view_ops::AddAnnotToSelection,
    .RemoveAnnotFromSelection = &view_ops::RemoveAnnotFromSelection,
    .IsAnnotInSelection = &view_ops::IsAnnotInSelection,
    .AnnotSelectionCount = &view_ops::AnnotSelectionCount,
    .AnnotSelectionAt = &view_ops::AnnotSelectionAt,
    .GetToolbarByName = &toolbar_ops::GetToolbarByName,
    .NewToolbar = &toolbar_ops::NewToolbar,
    .NewToolButton = &toolbar_ops::NewToolButton,
    .ReleaseToolButton = &toolbar_ops::ReleaseToolButton,
    .SetToolButtonExecuteProc = &toolbar_ops::SetToolButtonExecuteProc,
    .SetToolButtonEnableProc = &toolbar_ops::SetToolButtonEnableProc,
    .SetToolButtonMarkedProc = &toolbar_ops::SetToolButtonMarkedProc,
    .SetToolButtonVisibleProc = &toolbar_ops::SetToolButtonVisibleProc,
    .SetToolButtonHelpText = &toolbar_ops::SetToolButtonHelpText,
    .SetToolButtonLabel = &toolbar_ops::SetToolButtonLabel,
    .FindToolbarButton = &toolbar_ops::FindToolbarButton,
    .AddToolbarButton = &toolbar_ops::AddToolbarButton,
    .SetToolButtonFlyout = &toolbar_ops::SetToolButtonFlyout,
    .SetToolButtonColor = &toolbar_ops::SetToolButtonColor,
    .SetToolbarShown = &toolbar_ops::SetToolbarShown,
    .TakeContextClick = &view_ops::TakeContextClick,
    .SetToolButtonIcon = &toolbar_ops::SetToolButtonIcon,
    .ToolButtonIcon = &toolbar_ops::ToolButtonIcon,
    .PreviousToolType = &toolbar_ops::PreviousToolType,
    .ActivateToolOfType = &toolbar_ops::ActivateToolOfType,
    .SetBusy = &desktop::SetBusy,
    .TickCount = &desktop::TickCount,
    .NewMenu = &menu_ops::NewMenu,
    .ReleaseMenu = &menu_ops::ReleaseMenu,
    .MenuName = &menu_ops::MenuName,
    .MenuItemCount = &menu_ops::MenuItemCount,
    .AcquireMenuItemByIndex = &menu_ops::AcquireMenuItemByIndex,
    .AddMenuItem = &menu_ops::AddMenuItem,
    .NewMenuItem = &menu_ops::NewMenuItem,
    .ReleaseMenuItem = &menu_ops::ReleaseMenuItem,
    .RemoveMenuItem = &menu_ops::RemoveMenuItem,
    .SetMenuItemExecuteProc = &menu_ops::SetMenuItemExecuteProc,
    .SetMenuItemEnableProc = &menu_ops::SetMenuItemEnableProc,
    .SetMenuItemMarkedProc = &menu_ops::SetMenuItemMarkedProc,
    .SetMenuItemVisibleProc = &menu_ops::SetMenuItemVisibleProc,
    .AcquireSubmenu = &menu_ops::AcquireSubmenu,
    .CopyMenuItem = &menu_ops::CopyMenuItem,
    .GetMenubar = &menu_ops::GetMenubar,
    .AcquireMenuByName = &menu_ops::AcquireMenuByName,
    .MenubarIndexOfMenu = &menu_ops::MenubarIndexOfMenu,
    .AddMenuToMenubar = &menu_ops::AddMenuToMenubar,
    .RemoveMenuFromMenubar = &menu_ops::RemoveMenuFromMenubar,
    .PopUpMenu = &menu_ops::PopUpMenu,
    .NewIconFromStreams = &verdant::NewIconFromStreams,
    .NewIconFromFile = &verdant::NewIconFromFile,
    .LoadImageResource = &verdant::LoadImageResource,
    .IconSize = &verdant::IconSize,
    .GetSelectionType = &SelectionType,
    .IsDocClosing = &menu_ops::IsDocClosing,
    .AddPopupMenuHook = &AddPopupMenuHook,
    .SaveDocument = &view_ops::SaveDocument,
    .SaveDocumentAs = &view_ops::SaveDocumentAs,
    .SnapPointToGrid = &SnapPointToGrid,
    .StartTextSelectionAt = &textselect::StartTextSelectionAt,
    .TextSelectionPages = &textselect::TextSelectionPages,
    .TextSelectionQuads = &textselect::TextSelectionQuads,
    .TextSelectionText = &textselect::TextSelectionText,
    .ClearTextSelection = &textselect::ClearTextSelection,
    .CollapseTextSelection = &textselect::CollapseTextSelection,
    .TextInsertionLine = &textselect::TextInsertionLine,
    .SelectNextToInsertionPoint = &textselect::SelectNextToInsertionPoint,
    .PageTextInRect = &textselect::PageTextInRect,
    .ShowSelectionProperties = &widgets::properties::ShowSelectionProperties,
    .SetIdentityField = &verdant::SetIdentityField,
    .RegisterCommandHandler = &command_ops::RegisterCommandHandler,
    .FindCommandHandler = &command_ops::FindCommandHandler,
    .GetObjectCabinet = &command_ops::GetObjectCabinet,
    .SetObjectCabinet = &command_ops::SetObjectCabinet,
    .CommandRunMode = &command_ops::CommandRunMode,
    .CommandOutputHandled = &command_ops::CommandOutputHandled,
    .CommandDocument = &command_ops::CommandDocument,
    .CommandErrorProc = &command_ops::CommandErrorProc,
    .PointIsOverText = &textselect::PointIsOverText,
    .FindDocumentText = &textselect::FindDocumentText,
    .AskSearchRedact = &textselect::AskSearchRedact,
    .SetClipboardTextPaste = &authoring::SetClipboardTextPaste,
    .RunCommandOnDoc = &command_ops::RunCommandOnDoc,
    .PrintDoc = &print_ops::PrintDoc,
    .OpenDocCopyInWindow = &report_window_ops::OpenDocCopyInWindow,
    .RegisterSelectionServer =
        [](const VerdSelectionServer* server) { ObjectSelections::Instance().Register(server); },
    .SetSelection =
        [](VXDoc doc, SXAtom kind, void* data) {
          if (menu_ops::IsDocClosing(doc))
            RaiseError(kErrBadParameter, "setting the selection: the document is not open");
          SelectionsOf(doc).Set(doc, kind, data);
        },
    .GetSelectionData = [](VXDoc doc) { return SelectionsOf(doc).DataOf(doc); },
    .ClearSelection = [](VXDoc doc) { SelectionsOf(doc).Clear(doc); },
    .EnumDocs = &compare::EnumDocs,
    .DocWindowTitle = &compare::DocWindowTitle,
    .OpenDocInWindow = &doc_window_ops::OpenDocInWindow,
    .BringDocToFront = &doc_window_ops::BringDocToFront,
    .CloseDocWindow = &doc_window_ops::CloseDocWindow,
    .AddToolButtonMenuProc = &toolbar_ops::AddToolButtonMenuProc,
    .RemoveToolButtonMenuProc = &toolbar_ops::RemoveToolButtonMenuProc,
    .FindTextRangeLists = &textselect::FindTextRangeLists,
    .TextSelectionRangeList = &textselect::TextSelectionRangeList,
    .ShowSearchRedact = &textselect::ShowSearchRedact,
    .ExecuteMenuItem = &menu_ops::ExecuteMenuItem,
    .IsMenuItemEnabled = &menu_ops::IsMenuItemEnabled,
    .GetLanguageInfo = &verdant::GetLanguageInfo,
    .OpenDocAtPath = &doc_open_ops::OpenDocAtPath,
    .CloseDocument = &doc_open_ops::CloseDocument,
    .TrackPointer = &view_ops::TrackPointer,
    .EndPointerTracking = &view_ops::EndPointerTracking,
    .IconPixelStream = &verdant::IconPixelStream,
    .OpenCommandLink = &command_ops::OpenCommandLink,
    .IsExternalWindowMode = [] { return CurrentWindowMode() == WindowMode::kExternalWindow; },
    .IsExternalDoc =
        [](VXDoc doc) {
          return doc != nullptr && CurrentWindowMode() == WindowMode::kExternalWindow;
        },
    .WebAddressOfDoc = &WebAddressOfDoc,
    .LastClickPoint = &view_ops::LastClickPoint,
    .LastPointerEventTime = &view_ops::LastPointerEventTime,
};

}  // namespace

// Plug-ins may replace these by number.
const SelectorSlot kNumberedOperations[] = {
    {210, offsetof(VerdViewTable, SaveDocument)},
    {243, offsetof(VerdViewTable, SaveDocumentAs)},
};

ServedTable<VerdViewTable>& VerdViewServed() {
  static ServedTable<VerdViewTable> served = [] {
    ServedTable<VerdViewTable> made{"VerdView", 0x80000, kOperations, kNumberedOperations};
    return made;
  }();
  static const bool installed = [] {
    ServedSaves::ServeViewerSaves(&served.table.SaveDocument, &served.table.SaveDocumentAs);
    return true;
  }();
  (void)installed;
  return served;
}

}  // namespace verdant
