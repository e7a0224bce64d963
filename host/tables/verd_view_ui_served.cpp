// The host's "VerdViewUserInterface" table.
#include "host/bars/menus/toolbar_menu_items.h"
#include "host/bars/toolbars/toolbar_ops.h"
#include "host/comments/annots/annot_view_ops.h"
#include "host/comments/annots/offscreen_images.h"
#include "host/comments/context/annot_tooltip_ops.h"
#include "host/comments/handles/handle_group_ops.h"
#include "host/comments/popups/ops/popup_note_ops.h"
#include "host/media/attachments/attachment_ops.h"
#include "host/organizer/organizer_ops.h"
#include "host/records/undo_ops.h"
#include "host/records/view_ops.h"
#include "host/redaction/hidden_information.h"
#include "host/runtime/core/event_loop.h"
#include "host/runtime/core/extensions.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/geometry/rect_parts.h"
#include "host/runtime/prefs/pref_ops.h"
#include "host/runtime/prefs/user_script.h"
#include "host/runtime/text/script_ops.h"
#include "host/runtime/text/string_resource_ops.h"
#include "host/tables/served_table.h"
#include "host/viewer/closing/doc_close_queries.h"
#include "host/viewer/messagebar/message_bar_ops.h"
#include "host/viewer/pages/floating_effects.h"
#include "host/widgets/choosers/file_choosers.h"
#include "host/widgets/palette_window_ops.h"
#include "host/widgets/prefs_pages.h"
#include "host/widgets/properties/properties_ops.h"
#include "host/widgets/text_size_pref.h"
#include "verd_view_ui_table.h"

#include "host/records/comment_file_ops.h"

#include "host/panels/list_progress.h"

#include "host/bars/menus/menu_title_ops.h"

#include "host/bars/menus/popup_menu_hooks.h"
#include "host/comments/annots/ui_fonts.h"
#include "host/viewer/find/find_ops.h"
#include "host/viewer/pages/page_view_timers.h"
#include "host/viewer/textselect/text_cursor_ops.h"

#include "host/howto/how_to_ops.h"
#include "host/panels/list_ops.h"

#include "host/widgets/propbar/props_strip.h"

#include "host/comments/authoring/authoring_handler.h"

#include "host/widgets/folder_chooser.h"

#include "host/desktop/window_mode.h"
#include "host/document/model/model_ops.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/table_registry.h"
#include "send_mail_table.h"

namespace verdant {

namespace {

/// A browser-based review saves a copy of the document to the web and
/// mails the invitation: it needs a document of a file, the mail table,
/// and to run in the application, not in the external window whose
/// document already is the one on the web.
bool IsBrowserReviewUnavailable(VXDoc doc) {
  if (doc == nullptr || CurrentWindowMode() == WindowMode::kExternalWindow) return true;
  try {
    if (pdmodel::FileOfDoc(view_ops::PDDocOfDoc(doc)) == nullptr) return true;
    return ImportTable(InternAtom("SendMail"), kSendMailVersion) == nullptr;
  } catch (const HostError&) {
    return true;  // a closed or unknown document
  }
}

// The operations, in the order the struct declares them.
const VerdViewUserInterfaceTable kOperations = {
    .header = TableHeaderFor<VerdViewUserInterfaceTable>(),
    .PostDeferredCall = &PostDeferredCall,
    .IsRightToLeft = &host_scripts::IsRightToLeft,
    .ChooseFileToAttach = &attachments::ChooseFileToAttach,
    .ExtractFileAttachment = &attachments::ExtractFileAttachment,
    .OpenFileAttachment = &attachments::OpenFileAttachment,
    .LoadStringResource = &host_strings::LoadStringResource,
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
    .PageAtDevicePoint = &view_ops::PageAtDevicePoint,
    .ReportErrorCode = &view_ops::ReportErrorCode,
    .IsUndoSuspended = &view_ops::IsUndoSuspended,
    .IsAnnotPopupOpen = &popup_ops::IsAnnotPopupOpen,
    .IsPopupShown = &popup_ops::IsPopupShown,
    .EditPopupOnPage = &popup_ops::EditPopupOnPage,
    .PopupMenuAnnot = &PopupMenuAnnot,
    .PageViewTimerActive = &page_timers::PageViewTimerActive,
    .PageViewTimerTicks = &page_timers::PageViewTimerTicks,
    .TimerInterval = &page_timers::TimerInterval,
    .ResetPageViewTimer = &page_timers::ResetPageViewTimer,
    .CallAfterDelay = &page_timers::CallAfterDelay,
    .GetUIFont = &GetUIFont,
    .TextCursorOfPageView = &text_cursor::TextCursorOfPageView,
    .TextCursorIsSet = &text_cursor::TextCursorIsSet,
    .TextCursorPoint = &text_cursor::TextCursorPoint,
    .IsPanelShown = &list_ops::IsPanelShown,
    .RectPartAtPoint = &RectPartAtPoint,
    .RefreshToolButton = &toolbar_ops::RefreshToolButton,
    .SetToolbarEnableProc = &toolbar_ops::SetToolbarEnableProc,
    .NewJoinedToolbar = &toolbar_ops::NewJoinedToolbar,
    .DoubleClickInterval = &toolbar_ops::DoubleClickInterval,
    .NewHandleGroup = &handle_groups::NewHandleGroup,
    .AddGroupHandle = &handle_groups::AddGroupHandle,
    .EnableGroupHandle = &handle_groups::EnableGroupHandle,
    .SetHandleGroupOutline = &handle_groups::SetHandleGroupOutline,
    .SetHandleGroupQuads = &handle_groups::SetHandleGroupQuads,
    .UpdateHandleGroup = &handle_groups::UpdateHandleGroup,
    .DestroyHandleGroup = &handle_groups::DestroyHandleGroup,
    .HitGroupHandle = &handle_groups::HitGroupHandle,
    .HitGroupOutline = &handle_groups::HitGroupOutline,
    .BeginOffscreenImage = &view_ops::BeginOffscreenImage,
    .SetOffscreenBackground = &view_ops::SetOffscreenBackground,
    .EraseOffscreen = &view_ops::EraseOffscreen,
    .OffscreenDrawForm = &view_ops::OffscreenDrawForm,
    .OffscreenDrawPage = &view_ops::OffscreenDrawPage,
    .EndOffscreenImage = &view_ops::EndOffscreenImage,
    .ReleaseIcon = &view_ops::ReleaseIcon,
    .NewFloatingEffect = &view_ops::NewFloatingEffect,
    .DisposeFloatingEffect = &view_ops::DisposeFloatingEffect,
    .ShowFloatingEffect = &view_ops::ShowFloatingEffect,
    .HideFloatingEffect = &view_ops::HideFloatingEffect,
    .UpdateFloatingEffect = &view_ops::UpdateFloatingEffect,
    .RemoveHiddenInformation =
        [](VXDoc doc) {
          GuardHostOp("VerdViewUserInterface.RemoveHiddenInformation",
                      [&] { redaction::RemoveHiddenInformation(view_ops::PDDocOfDoc(doc)); });
        },
    .RegisterAuthoringHandler = &authoring::RegisterAuthoringHandler,
    .RegisterPrefsPanel = &widgets::PrefsPages::Register,
    .UnregisterPrefsPanel = &widgets::PrefsPages::Unregister,
    .ShowPreferencesPanel = &widgets::ShowPreferencesPanel,
    .GetAnnotFontSize = &widgets::GetAnnotFontSize,
    .SetAnnotFontSize = &widgets::SetAnnotFontSize,
    .ShowAnnotTooltip = &view_ops::ShowAnnotTooltip,
    .RichTextForDisplay = &view_ops::RichTextForDisplay,
    .PrepareDisplayText = &view_ops::PrepareDisplayText,
    .PageViewReset = &view_ops::PageViewReset,
    .RegisterPropsToolbarClient =
        [](const VerdPropsToolbarClient* client) {
          GuardHostOp("VerdViewUserInterface.RegisterPropsToolbarClient",
                      [&] { widgets::PropsStrip::RegisterClient(client); });
        },
    .UnregisterPropsToolbarClient = &widgets::PropsStrip::UnregisterClient,
    .SetPropsToolbarTitle = &widgets::PropsStrip::SetTitle,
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
    .ChooseSaveFile = &choosers::ChooseSaveFile,
    .ChooseOpenFiles = &choosers::ChooseOpenFiles,
    .ChooseFolder = &widgets::ChooseFolder,
    .AcquireMenuItemByName = &menu_title_ops::AcquireMenuItemByName,
    .SetMenuItemTitle = &menu_title_ops::SetMenuItemTitle,
    .MenuItemIndex = &menu_title_ops::MenuItemIndex,
    .GetProgressMonitor = &list_progress::GetProgressMonitor,
    .ImportCommentsCommand = &comment_file_ops::ImportCommentsCommand,
    .ExportCommentsCommand = &comment_file_ops::ExportCommentsCommand,
    .FadeOffscreen = &view_ops::FadeOffscreen,
    .KeepWindowFrame = &widgets::KeepWindowFrame,
    .SetWindowFrame = &widgets::SetWindowFrame,
    .GetWindowDisplayArea = &widgets::GetWindowDisplayArea,
    .SetViewContextProc = &widgets::SetViewContextProc,
    .PopUpMenuAtPoint = &widgets::PopUpMenuAtPoint,
    .NewViewToolButton = &toolbar_ops::NewViewToolButton,
    .PlacementPreviewWanted = [] { return prefs::GetPrefBool("Annots", "PlacementPreview", true); },
    .PerformListEditCommand = &list_ops::PerformListEditCommand,
    .CanPerformListEditCommand = &list_ops::CanPerformListEditCommand,
    .SetHowToPage = &how_to::SetHowToPage,
    .RegisterHowToPage = &how_to::RegisterHowToPage,
    .SetHowToPageAutoShowText = &how_to::SetHowToPageAutoShowText,
    .ShowHowToPageForDoc = &how_to::ShowHowToPageForDoc,
    .ShowHowToPanel = &how_to::ShowHowToPanel,
    .IsHowToPanelShown = &how_to::IsHowToPanelShown,
    .GetScriptCode = &prefs::GetScriptCode,
    .ToolbarMenuItem = &toolbar_items::ToolbarMenuItem,
    .ToolButtonMenuItem = &toolbar_items::ToolButtonMenuItem,
    .SaveFileDialog = &choosers::SaveFileDialog,
    .SetPageViewZoom = &view_ops::SetPageViewZoom,
    .RegisterOrganizerProvider = &organizer_ops::RegisterOrganizerProvider,
    .GetOrganizerSelection = &organizer_ops::GetOrganizerSelection,
    .ReleaseOrganizerSelection = &organizer_ops::ReleaseOrganizerSelection,
    .IsOrganizerEntryDocument = &organizer_ops::IsOrganizerEntryDocument,
    .IsOrganizerEntryUnavailable = &organizer_ops::IsOrganizerEntryUnavailable,
    .OrganizerEntryDoc = &organizer_ops::OrganizerEntryDoc,
    .GetPluginResourceRef = &GetPluginResourceRef,
    .BeginAlertScope = &organizer_ops::BeginAlertScope,
    .EndAlertScope = &organizer_ops::EndAlertScope,
    .HandleAppURL = &menu_title_ops::HandleAppURL,
    .RefreshDocUI = &message_bar_ops::RefreshDocUI,
    .GetShownMessageBars = &message_bar_ops::GetShownMessageBars,
    .AddDocCloseQuery = &close_queries::AddDocCloseQuery,
    .RemoveDocCloseQuery = &close_queries::RemoveDocCloseQuery,
    .ResetHowToPage = &how_to::ResetHowToPage,
    .IsBrowserReviewUnavailable = &IsBrowserReviewUnavailable,
};

}  // namespace

ServedTable<VerdViewUserInterfaceTable>& VerdViewUserInterfaceServed() {
  static ServedTable<VerdViewUserInterfaceTable> served{"VerdViewUserInterface",
                                                        kVerdViewUserInterfaceVersion, kOperations};
  return served;
}

}  // namespace verdant
