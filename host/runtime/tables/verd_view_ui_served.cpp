// The host's "VerdViewUserInterface" table.
#include "host/runtime/tables/served_table.h"
#include "verd_view_ui_table.h"
// ==== includes: document message bars ====
#include "host/viewer/messagebar/message_bar_ops.h"
// ==== end includes: document message bars ====
// ==== includes: document close queries ====
#include "host/viewer/closing/doc_close_queries.h"
// ==== end includes: document close queries ====
// ==== includes: plug-in resources ====
#include "host/runtime/core/extensions.h"
// ==== end includes: plug-in resources ====
// ==== includes: document organizer ====
#include "host/viewer/organizer/organizer_ops.h"
// ==== end includes: document organizer ====
// ==== includes: deferred calls ====
#include "host/runtime/core/event_loop.h"
// ==== end includes: deferred calls ====
// ==== includes: text direction ====
#include "host/runtime/text/script_ops.h"
// ==== end includes: text direction ====
// ==== includes: attachments ====
#include "host/media/attachments/attachment_ops.h"
// ==== end includes: attachments ====
// ==== includes: file choosers ====
#include "host/widgets/choosers/file_choosers.h"
// ==== end includes: file choosers ====
// ==== includes: toolbar menu items ====
#include "host/viewer/menus/toolbar_menu_items.h"
// ==== end includes: toolbar menu items ====
// ==== includes: strings ====
#include "host/runtime/text/string_resource_ops.h"
// ==== end includes: strings ====
// ==== includes: preferences ====
#include "host/prefs/pref_ops.h"
#include "host/prefs/user_script.h"
// ==== end includes: preferences ====
// ==== includes: page view geometry ====
#include "host/viewer/records/view_ops.h"
// ==== end includes: page view geometry ====
// ==== includes: palette windows ====
#include "host/widgets/palette_window_ops.h"
// ==== end includes: palette windows ====
// ==== includes: offscreen images ====
#include "host/comments/annots/offscreen_images.h"
// ==== end includes: offscreen images ====
// ==== includes: properties window ====
#include "host/widgets/properties/properties_ops.h"
// ==== end includes: properties window ====
// ==== includes: comment tooltips ====
#include "host/comments/context/annot_tooltip_ops.h"
// ==== end includes: comment tooltips ====
// ==== includes: floating effects ====
#include "host/comments/annots/floating_effects.h"
// ==== end includes: floating effects ====
// ==== includes: hidden information ====
#include "host/comments/annots/annot_view_ops.h"
#include "host/redaction/hidden_information.h"
#include "host/runtime/core/host_errors.h"
// ==== end includes: hidden information ====
// ==== includes: undo state ====
#include "host/viewer/records/undo_ops.h"
// ==== end includes: undo state ====
// ==== includes: toolbars ====
#include "host/viewer/toolbars/toolbar_ops.h"
// ==== end includes: toolbars ====
// ==== includes: handle groups ====
#include "host/comments/handles/handle_group_ops.h"
// ==== end includes: handle groups ====
// ==== includes: rectangle parts ====
#include "host/runtime/geometry/rect_parts.h"
// ==== end includes: rectangle parts ====
// ==== includes: pop-up notes ====
#include "host/comments/popups/ops/popup_note_ops.h"
// ==== end includes: pop-up notes ====
// ==== includes: preference pages ====
#include "host/widgets/prefs_pages.h"
#include "host/widgets/text_size_pref.h"
// ==== end includes: preference pages ====

// ==== includes: comments files ====
#include "host/viewer/records/comment_file_ops.h"
// ==== end includes: comments files ====

// ==== includes: progress of long work ====
#include "host/viewer/treelist/list_progress.h"
// ==== end includes: progress of long work ====

// ==== includes: menu items by name ====
#include "host/viewer/menus/menu_title_ops.h"
// ==== end includes: menu items by name ====

// ==== includes: pop-up note menus ====
#include "host/viewer/menus/popup_menu_hooks.h"
// ==== end includes: pop-up note menus ====
// ==== includes: page view timers ====
#include "host/comments/annots/page_view_timers.h"
// ==== end includes: page view timers ====
// ==== includes: user interface fonts ====
#include "host/comments/annots/ui_fonts.h"
// ==== end includes: user interface fonts ====
// ==== includes: text cursor ====
#include "host/viewer/textselect/text_cursor_ops.h"
// ==== end includes: text cursor ====
// ==== includes: panels and lists ====
#include "host/viewer/find/find_ops.h"
// ==== end includes: panels and lists ====

// ==== includes: panels ====
#include "host/viewer/howto/how_to_ops.h"
#include "host/viewer/treelist/list_ops.h"
// ==== end includes: panels ====

// ==== includes: properties toolbar ====
#include "host/widgets/propbar/props_strip.h"
// ==== end includes: properties toolbar ====

// ==== includes: authoring handler ====
#include "host/comments/authoring/authoring_handler.h"
// ==== end includes: authoring handler ====

// ==== includes: folder choosing ====
#include "host/widgets/folder_chooser.h"
// ==== end includes: folder choosing ====
namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const VerdViewUserInterfaceTable kOperations = {
    .header = TableHeaderFor<VerdViewUserInterfaceTable>(),
    // ==== deferred calls ====
    .PostDeferredCall = &PostDeferredCall,
    // ==== end deferred calls ====
    // ==== text direction ====
    .IsRightToLeft = &host_scripts::IsRightToLeft,
    // ==== end text direction ====
    // ==== attachments ====
    .ChooseFileToAttach = &attachments::ChooseFileToAttach,
    .ExtractFileAttachment = &attachments::ExtractFileAttachment,
    .OpenFileAttachment = &attachments::OpenFileAttachment,
    // ==== end attachments ====
    // ==== strings ====
    .LoadStringResource = &host_strings::LoadStringResource,
    // ==== end strings ====
    // ==== preferences ====
    .SetPrefBool = &prefs::SetPrefBool,
    .SetPrefInt = &prefs::SetPrefInt,
    .SetPrefAtom = &prefs::SetPrefAtom,
    .SetPrefDouble = &prefs::SetPrefDouble,
    .SetPrefString = &prefs::SetPrefString,
    .SetPrefText = &prefs::SetPrefText,
    .SetPrefCabinet = &prefs::SetPrefCabinet,
    .PutPrefCabinet = &prefs::SetPrefCabinet,
    .RemovePref = &prefs::RemovePref,
    .CommitPrefSection = &prefs::CommitPrefSection,
    .FlushPrefSection = &prefs::CommitPrefSection,
    // ==== end preferences ====
    // ==== page view geometry ====
    .PageAtDevicePoint = &view_ops::PageAtDevicePoint,
    // ==== end page view geometry ====
    // ==== error reports ====
    .ReportErrorCode = &view_ops::ReportErrorCode,
    // ==== end error reports ====
    // ==== undo state ====
    .IsUndoSuspended = &view_ops::IsUndoSuspended,
    // ==== end undo state ====
    // ==== pop-up notes ====
    .IsAnnotPopupOpen = &popup_ops::IsAnnotPopupOpen,
    .IsPopupShown = &popup_ops::IsPopupShown,
    .EditPopupOnPage = &popup_ops::EditPopupOnPage,
    // ==== end pop-up notes ====
    // ==== pop-up note menus ====
    .PopupMenuAnnot = &PopupMenuAnnot,
    // ==== end pop-up note menus ====
    // ==== page view timers ====
    .PageViewTimerActive = &page_timers::PageViewTimerActive,
    .PageViewTimerTicks = &page_timers::PageViewTimerTicks,
    .TimerInterval = &page_timers::TimerInterval,
    .ResetPageViewTimer = &page_timers::ResetPageViewTimer,
    .CallAfterDelay = &page_timers::CallAfterDelay,
    // ==== end page view timers ====
    // ==== user interface fonts ====
    .GetUIFont = &GetUIFont,
    // ==== end user interface fonts ====
    // ==== text cursor ====
    .TextCursorOfPageView = &text_cursor::TextCursorOfPageView,
    .TextCursorIsSet = &text_cursor::TextCursorIsSet,
    .TextCursorPoint = &text_cursor::TextCursorPoint,
    // ==== end text cursor ====
    // ==== panels ====
    .IsPanelShown = &list_ops::IsPanelShown,
    // ==== end panels ====
    // ==== rectangle parts ====
    .RectPartAtPoint = &RectPartAtPoint,
    // ==== end rectangle parts ====
    // ==== toolbars ====
    .RefreshToolButton = &toolbar_ops::RefreshToolButton,
    .SetToolbarEnableProc = &toolbar_ops::SetToolbarEnableProc,
    .NewJoinedToolbar = &toolbar_ops::NewJoinedToolbar,
    // ==== end toolbars ====
    // ==== tool creation ====
    .DoubleClickInterval = &toolbar_ops::DoubleClickInterval,
    // ==== end tool creation ====
    // ==== handle groups ====
    .NewHandleGroup = &handle_groups::NewHandleGroup,
    .AddGroupHandle = &handle_groups::AddGroupHandle,
    .EnableGroupHandle = &handle_groups::EnableGroupHandle,
    .SetHandleGroupOutline = &handle_groups::SetHandleGroupOutline,
    .SetHandleGroupQuads = &handle_groups::SetHandleGroupQuads,
    .UpdateHandleGroup = &handle_groups::UpdateHandleGroup,
    .DestroyHandleGroup = &handle_groups::DestroyHandleGroup,
    .HitGroupHandle = &handle_groups::HitGroupHandle,
    .HitGroupOutline = &handle_groups::HitGroupOutline,
    // ==== end handle groups ====
    // ==== offscreen images ====
    .BeginOffscreenImage = &view_ops::BeginOffscreenImage,
    .SetOffscreenBackground = &view_ops::SetOffscreenBackground,
    .EraseOffscreen = &view_ops::EraseOffscreen,
    .OffscreenDrawForm = &view_ops::OffscreenDrawForm,
    .OffscreenDrawPage = &view_ops::OffscreenDrawPage,
    .EndOffscreenImage = &view_ops::EndOffscreenImage,
    .ReleaseIcon = &view_ops::ReleaseIcon,
    // ==== end offscreen images ====
    // ==== floating effects ====
    .NewFloatingEffect = &view_ops::NewFloatingEffect,
    .DisposeFloatingEffect = &view_ops::DisposeFloatingEffect,
    .ShowFloatingEffect = &view_ops::ShowFloatingEffect,
    .HideFloatingEffect = &view_ops::HideFloatingEffect,
    .UpdateFloatingEffect = &view_ops::UpdateFloatingEffect,
    // ==== end floating effects ====
    // ==== hidden information ====
    .RemoveHiddenInformation =
        [](VXDoc doc) {
          GuardHostOp("VerdViewUserInterface.RemoveHiddenInformation",
                      [&] { redaction::RemoveHiddenInformation(view_ops::PDDocOfDoc(doc)); });
        },
    // ==== end hidden information ====
    // ==== authoring handler ====
    .RegisterAuthoringHandler = &authoring::RegisterAuthoringHandler,
    // ==== end authoring handler ====
    // ==== preference pages ====
    .RegisterPrefsPanel = &widgets::PrefsPages::Register,
    .UnregisterPrefsPanel = &widgets::PrefsPages::Unregister,
    .ShowPreferencesPanel = &widgets::ShowPreferencesPanel,
    // ==== end preference pages ====
    // ==== comments list text size ====
    .GetAnnotFontSize = &widgets::GetAnnotFontSize,
    .SetAnnotFontSize = &widgets::SetAnnotFontSize,
    // ==== end comments list text size ====
    // ==== comment tooltips ====
    .ShowAnnotTooltip = &view_ops::ShowAnnotTooltip,
    .RichTextForDisplay = &view_ops::RichTextForDisplay,
    .PrepareDisplayText = &view_ops::PrepareDisplayText,
    .PageViewReset = &view_ops::PageViewReset,
    // ==== end comment tooltips ====
    // ==== properties toolbar ====
    .RegisterPropsToolbarClient =
        [](const VerdPropsToolbarClient* client) {
          GuardHostOp("VerdViewUserInterface.RegisterPropsToolbarClient",
                      [&] { widgets::PropsStrip::RegisterClient(client); });
        },
    .UnregisterPropsToolbarClient = &widgets::PropsStrip::UnregisterClient,
    .SetPropsToolbarTitle = &widgets::PropsStrip::SetTitle,
    // ==== end properties toolbar ====
    // ==== properties window ====
    .SetPropertiesProvider = &widgets::properties::SetProvider,
    .AddPropertyPanel = &widgets::properties::AddPanel,
    .ShowPropertyPanel = &widgets::properties::ShowPanel,
    .IsPropertyPanelShown = &widgets::properties::IsPanelShown,
    .GetPropertyPanelItem = &widgets::properties::PanelItem,
    .GetPropertyPanelRecord = &widgets::properties::PanelRecord,
    .SetPropertiesTitle = &widgets::properties::SetTitle,
    .SetPropertiesSingleSelection = &widgets::properties::SetSingleSelection,
    .SetPropertiesSelection = &widgets::properties::SetSelection,
    .PropertiesMakeDefault = &widgets::properties::MakeDefault,
    .GetMixedValueText = &widgets::properties::GetMixedValueText,
    .MakeColorButton = &widgets::properties::MakeColorButton,
    .SetColorButtonColor = &widgets::properties::SetColorButtonColor,
    // ==== end properties window ====
    // ==== panels and lists ====
    .RegisterPanel = &list_ops::RegisterPanel,
    .UnregisterPanel = &list_ops::UnregisterPanel,
    .SetPanelClientData = &list_ops::SetPanelClientData,
    .GetPanelClientData = &list_ops::GetPanelClientData,
    .DocOfPanel = &list_ops::DocOfPanel,
    .FindDocPanel = &list_ops::FindDocPanel,
    .ShowPanel = &list_ops::ShowPanel,
    .HidePanel = &list_ops::HidePanel,
    .InsertListItem = &list_ops::InsertListItem,
    .RemoveListItem = &list_ops::RemoveListItem,
    .SetItemObject = &list_ops::SetItemObject,
    .GetItemObject = &list_ops::GetItemObject,
    .GetRelatedItem = &list_ops::GetRelatedItem,
    .GetItemFlag = &list_ops::GetItemFlag,
    .SetItemFlag = &list_ops::SetItemFlag,
    .GetItemDepth = &list_ops::GetItemDepth,
    .WalkListItems = &list_ops::WalkListItems,
    .NextListItem = &list_ops::NextListItem,
    .PreviousListItem = &list_ops::PreviousListItem,
    .GetSelectedListItems = &list_ops::GetSelectedListItems,
    .RefreshList = &list_ops::RefreshList,
    .BeginListUpdate = &list_ops::BeginListUpdate,
    .EndListUpdate = &list_ops::EndListUpdate,
    .RevealItem = &list_ops::RevealItem,
    .EditListItem = &list_ops::EditListItem,
    .AttachToolButtonMenu = &list_ops::AttachToolButtonMenu,
    .SetMenuWillShowProc = &list_ops::SetMenuWillShowProc,
    .SearchDoc = &find_ops::SearchDoc,
    // ==== end panels and lists ====
    // ==== file choosers ====
    .ChooseSaveFile = &choosers::ChooseSaveFile,
    .ChooseOpenFiles = &choosers::ChooseOpenFiles,
    // ==== end file choosers ====
    // ==== folder choosing ====
    .ChooseFolder = &widgets::ChooseFolder,
    // ==== end folder choosing ====
    // ==== menu items by name ====
    .AcquireMenuItemByName = &menu_title_ops::AcquireMenuItemByName,
    .SetMenuItemTitle = &menu_title_ops::SetMenuItemTitle,
    .MenuItemIndex = &menu_title_ops::MenuItemIndex,
    // ==== end menu items by name ====
    // ==== progress of long work ====
    .GetProgressMonitor = &list_progress::GetProgressMonitor,
    // ==== end progress of long work ====
    // ==== comments files ====
    .ImportCommentsCommand = &comment_file_ops::ImportCommentsCommand,
    .ExportCommentsCommand = &comment_file_ops::ExportCommentsCommand,
    // ==== end comments files ====
    // ==== faded pictures ====
    .FadeOffscreen = &view_ops::FadeOffscreen,
    // ==== end faded pictures ====
    // ==== palette windows ====
    .KeepWindowFrame = &widgets::KeepWindowFrame,
    .SetWindowFrame = &widgets::SetWindowFrame,
    .GetWindowDisplayArea = &widgets::GetWindowDisplayArea,
    .SetViewContextProc = &widgets::SetViewContextProc,
    .PopUpMenuAtPoint = &widgets::PopUpMenuAtPoint,
    // ==== end palette windows ====
    // ==== view tool buttons ====
    .NewViewToolButton = &toolbar_ops::NewViewToolButton,
    // ==== end view tool buttons ====
    // ==== placement preview ====
    .PlacementPreviewWanted = [] { return prefs::GetPrefBool("Annots", "PlacementPreview", true); },
    // ==== end placement preview ====
    // ==== list text editor ====
    .PerformListEditCommand = &list_ops::PerformListEditCommand,
    .CanPerformListEditCommand = &list_ops::CanPerformListEditCommand,
    // ==== end list text editor ====
    // ==== how-to panel ====
    .SetHowToPage = &how_to::SetHowToPage,
    .RegisterHowToPage = &how_to::RegisterHowToPage,
    .SetHowToPageAutoShowText = &how_to::SetHowToPageAutoShowText,
    .ShowHowToPageForDoc = &how_to::ShowHowToPageForDoc,
    .ShowHowToPanel = &how_to::ShowHowToPanel,
    .IsHowToPanelShown = &how_to::IsHowToPanelShown,
    // ==== end how-to panel ====
    // ==== writing system ====
    .GetScriptCode = &prefs::GetScriptCode,
    // ==== end writing system ====
    // ==== toolbar menu items ====
    .ToolbarMenuItem = &toolbar_items::ToolbarMenuItem,
    .ToolButtonMenuItem = &toolbar_items::ToolButtonMenuItem,
    // ==== end toolbar menu items ====
    // ==== save dialog ====
    .SaveFileDialog = &choosers::SaveFileDialog,
    // ==== end save dialog ====
    // ==== page view zoom ====
    .SetPageViewZoom = &view_ops::SetPageViewZoom,
    // ==== end page view zoom ====
    // ==== document organizer ====
    .RegisterOrganizerProvider = &organizer_ops::RegisterOrganizerProvider,
    .GetOrganizerSelection = &organizer_ops::GetOrganizerSelection,
    .ReleaseOrganizerSelection = &organizer_ops::ReleaseOrganizerSelection,
    .IsOrganizerEntryDocument = &organizer_ops::IsOrganizerEntryDocument,
    .IsOrganizerEntryUnavailable = &organizer_ops::IsOrganizerEntryUnavailable,
    .OrganizerEntryDoc = &organizer_ops::OrganizerEntryDoc,
    // ==== end document organizer ====
    // ==== plug-in resources ====
    .GetPluginResourceRef = &GetPluginResourceRef,
    // ==== end plug-in resources ====
    // ==== alert scopes ====
    .BeginAlertScope = &organizer_ops::BeginAlertScope,
    .EndAlertScope = &organizer_ops::EndAlertScope,
    // ==== end alert scopes ====
    // ==== application URLs ====
    .HandleAppURL = &menu_title_ops::HandleAppURL,
    // ==== end application URLs ====
    // ==== document message bars ====
    .RefreshDocUI = &message_bar_ops::RefreshDocUI,
    .GetShownMessageBars = &message_bar_ops::GetShownMessageBars,
    // ==== end document message bars ====
    // ==== document close queries ====
    .AddDocCloseQuery = &close_queries::AddDocCloseQuery,
    .RemoveDocCloseQuery = &close_queries::RemoveDocCloseQuery,
    // ==== end document close queries ====
};

}  // namespace

ServedTable<VerdViewUserInterfaceTable>& VerdViewUserInterfaceServed() {
  static ServedTable<VerdViewUserInterfaceTable> served{"VerdViewUserInterface",
                                                        kVerdViewUserInterfaceVersion, kOperations};
  return served;
}

}  // namespace verdant
