#include "plugin/init_sequence.h"

#include <array>

#include "appearance/icons/icon_catalog.h"
#include "commands/comments_menu.h"
#include "core/host/conduit_connections.h"
#include "core/host/host_error.h"
#include "core/module/module.h"
#include "core/prefs/pref_mgr.h"
#include "core/warnings/warning_channel.h"
#include "features/firstopen/first_doc_open_module.h"
#include "features/migrate/migrate_steps.h"
#include "features/spelling/spell_check_module.h"
#include "features/stamps/tools/stamps_menu.h"
#include "features/summary/printable_popups.h"
#include "handlers/annot_background_pass_mgr.h"
#include "handlers/authoring/vidadi_authoring_handler.h"
#include "handlers/authoring/vx_group_module.h"
#include "handlers/freetext/free_text_tool_steps.h"
#include "handlers/markup/markup_tool_steps.h"
#include "handlers/tools/commenting_toolbars.h"
#include "handlers/viewer/vx_undo_mgr.h"
#include "model/defaults/tool_defaults_steps.h"
#include "model/filter/filter_steps.h"
#include "model/handlers/annot_drivers.h"
#include "model/handlers/annot_handler_set.h"
#include "model/names/pd_annot_name_index.h"
#include "net/dav/dav_file_system.h"
#include "panel/comments_panel.h"
#include "panel/review_comment_task.h"
#include "platform/filesys/rd_only_mem_file_sys_impl.h"
#include "plugin/doc_script_hooks.h"
#include "plugin/mail_callbacks.h"
#include "plugin/script_strings.h"
#include "plugin/sequence_steps.h"
#include "plugin/tool_steps.h"
#include "review/approval/approval_module.h"
#include "review/browser/browser_review_install.h"
#include "review/collab/collab_mgr.h"
#include "review/commands/review_how_to_pages.h"
#include "review/commands/review_menu_commands.h"
#include "review/instances/shared_collab_observer.h"
#include "review/invite/browser_review_opening.h"
#include "review/invite/invite_on_open.h"
#include "review/invite/review_invitation.h"
#include "review/links/review_link_commands.h"
#include "review/mail/email_collision_warning.h"
#include "review/mail/returned_comments.h"
#include "review/mail/review_merge.h"
#include "review/offline/offline_commands.h"
#include "review/offline/offline_import_on_open.h"
#include "review/scripting/collab_object.h"
#include "review/scripting/collab_shared_review.h"
#include "review/sharedui/shared_review_status.h"
#include "review/status/review_status_module.h"
#include "review/store/dav_closing_send.h"
#include "review/tracker/review_tracker_container.h"
#include "review/workflow/init_on_first_doc_open.h"
#include "review/workflow/workflow_mgr.h"
#include "script/dialogs/script_dialog_module.h"
#include "script/net/net_http_object.h"
#include "script/net/net_smb_object.h"
#include "script/net/net_webdav_object.h"
#include "script/script_objects_setup.h"
#include "script/toolbuttons/tool_button_module.h"
#include "soap/discovery/net_discovery_object.h"
#include "soap/script/soap_module.h"
#include "sync/filesys/synchronizer_file_sys.h"
#include "sync/manager/resource_manager.h"
#include "sync/manager/resource_table_entries.h"
#include "tracker/feedui/initiate_tasks_module.h"
#include "tracker/rss/rss_object.h"
#include "tracker/script/library_feed_panels.h"
#include "tracker/window/tracker_module.h"
#include "types/attach/attach_registration.h"
#include "types/caret/caret_registration.h"
#include "types/freetext/free_text_registration.h"
#include "types/ink/ink_registration.h"
#include "types/line/line_registration.h"
#include "types/markup/markup_registration.h"
#include "types/note/note_registration.h"
#include "types/poly/poly_registration.h"
#include "types/redact/redact_registration.h"
#include "types/shapes/shape_registration.h"
#include "types/sound/sound_registration.h"
#include "types/stamp/stamp_registration.h"
#include "ui/propbar/line_style_catalog.h"
#include "ui/propbar/props_toolbar_client.h"

namespace vidadi {

namespace {

bool DestroyNameIndex() {
  CPDAnnotNameIndex::DestroyInstance();
  return true;
}

// The init steps, in the order they must run, each exactly once; a failure
// inside a step is its owner's to handle. A step whose subsystem this build
// does not have stands as a comment at its place.
constexpr std::array kInitSteps{
    SequenceStep{"CreateAnnotFactory", &steps::CreateAnnotFactory},
    SequenceStep{"RegisterCaretImpl", &RegisterCaretImpl},
    SequenceStep{"RegisterCircleImpl", &RegisterCircleImpl},
    SequenceStep{"RegisterLineImpl", &RegisterLineImpl},
    SequenceStep{"RegisterSquareImpl", &RegisterSquareImpl},
    SequenceStep{"RegisterStampImpl", &steps::RegisterStampImpl},
    SequenceStep{"RegisterNoteImpl", &RegisterNoteImpl},
    SequenceStep{"RegisterAttachImpl", &RegisterAttachImpl},
    SequenceStep{"RegisterHighlightImpl", &RegisterHighlightImpl},
    SequenceStep{"RegisterStrikeOutImpl", &RegisterStrikeOutImpl},
    SequenceStep{"RegisterRedactImpl", &RegisterRedactImpl},
    SequenceStep{"RegisterUnderlineImpl", &RegisterUnderlineImpl},
    SequenceStep{"RegisterInkImpl", &RegisterInkImpl},
    SequenceStep{"RegisterFreeTextImpl", &RegisterFreeTextImpl},
    SequenceStep{"RegisterSoundImpl", &RegisterSoundImpl},
    SequenceStep{"RegisterSquigglyImpl", &RegisterSquigglyImpl},
    SequenceStep{"RegisterPolygonImpl", &RegisterPolygonImpl},
    SequenceStep{"RegisterPolyLineImpl", &RegisterPolyLineImpl},
    SequenceStep{"CreateAnnotFilter", &InitAnnotFilter},
    SequenceStep{"CreatePrintablePopupsModule", &CreatePrintablePopupsModule},
    SequenceStep{"CreateSpellCheckModule", &CreateSpellCheckModule},
    SequenceStep{"CreateDriverAnnotObserver", &CreateDriverAnnotObserver},
    SequenceStep{"CreateInitOnFirstDocOpen2", &CreateFirstDocOpenModule},
    SequenceStep{"CreateTasksModule", &steps::CreateTasksModule},
    SequenceStep{"CreateStatusModule", &CreateStatusModule},
    SequenceStep{"CreateApprovalModule", &CreateApprovalModule},
    SequenceStep{"CreateURLCommandModule", &RegisterReviewLinkCommands},
    // The toolbars are made here, so that they come first in the window.
    SequenceStep{"GetOrCreateToolbar", &CreateCommentingToolbar},
    // CreateTextEditsHowToItem: the how-to panel is not part of this build.
    SequenceStep{"CreateNoteHandler", &steps::CreateNoteHandler},
    SequenceStep{"CreateTextEditsToolButton", &steps::CreateTextEditsToolButton},
    SequenceStep{"CreateStampHandler", &steps::CreateStampHandler},
    SequenceStep{"CreateSquigglyHandler", &steps::CreateSquigglyHandler},
    // CreateReplaceToolButton: no button of its own in this build; the Text
    // Edits menu and the selection menu offer Replace.
    SequenceStep{"CreateHighlightHandler", &steps::CreateHighlightHandler},
    SequenceStep{"CreateHighlightNoteHandler", &steps::CreateHighlightNoteHandler},
    SequenceStep{"CreateCaretHandler", &steps::CreateCaretHandler},
    SequenceStep{"CreateUnderlineHandler", &steps::CreateUnderlineHandler},
    SequenceStep{"CreateStrikeOutHandler", &steps::CreateStrikeOutHandler},
    SequenceStep{"CreateRedactHandler", &steps::CreateRedactHandler},
    SequenceStep{"CreateAttachHandler", &steps::CreateAttachHandler},
    SequenceStep{"CreateSoundHandler", &steps::CreateSoundHandler},
    SequenceStep{"CreateFreeTextHandlers", &steps::CreateFreeTextHandlers},
    SequenceStep{"CreatePolygonCloudHandler", &steps::CreatePolygonCloudHandler},
    SequenceStep{"CreateLineArrowHandler", &steps::CreateLineArrowHandler},
    SequenceStep{"CreateLineHandler", &steps::CreateLineHandler},
    SequenceStep{"CreateSquareHandler", &steps::CreateSquareHandler},
    SequenceStep{"CreateCircleHandler", &steps::CreateCircleHandler},
    SequenceStep{"CreatePolyLineHandler", &steps::CreatePolyLineHandler},
    SequenceStep{"CreatePolygonHandler", &steps::CreatePolygonHandler},
    SequenceStep{"CreateInkHandler", &steps::CreateInkHandler},
    SequenceStep{"CreateStampFromClipboardTool", &steps::CreateStampFromClipboardTool},
    SequenceStep{"BuildCommentsMenus", &CreateCommentsMenu},
    // CreateMergeOntoMasterToolButton: shared review is not part of this build.
    // BuildCommentingToolbars: each tool button puts itself on its toolbar as
    // it is made, and the toolbars were made at GetOrCreateToolbar.
    SequenceStep{"CreateUndoMgr", &CreateUndoMgr},
    SequenceStep{"CreateReadOnlyMemFileSys", &CreateReadOnlyMemFileSys},
    SequenceStep{"CreateBackgroundPass", &CreateBackgroundPassMgr},
    SequenceStep{"RegisterAnnotHandlers", &RegisterAnnotHandlers},
    SequenceStep{"RegisterSelectionCommenting", &InitSelectionMenu},
    SequenceStep{"RegisterFormsCallbacks", &RegisterFormsCallbacks},
    SequenceStep{"CreateHTTPFileSys", &dav::CreateHTTPFileSys},
    SequenceStep{"CreateInitOnFirstDocOpen", &CreateInitOnFirstDocOpen},
    SequenceStep{"CreateOfflineMgr", &CreateOfflineMenuItems},
    SequenceStep{"CreateCollabMgr", &steps::CreateCollabMgr},
    // The merge of returned e-mail review copies and the approval outcome.
    SequenceStep{"InstallReviewMerge", &InstallReviewMerge},
    SequenceStep{"InstallOfflineImportOnOpen", &InstallOfflineImportOnOpen},
    SequenceStep{"InstallEmailCollisionWarning", &CEmailCollisionWatch::Install},
    SequenceStep{"AddReviewWorkflowItems", &steps::InstallReviewWorkflowItems},
    SequenceStep{"RegisterReviewHowToPages", &RegisterReviewHowToPages},
    // The review command that invites more reviewers to an e-mail review.
    SequenceStep{"RegisterInviteCommands", &RegisterInviteCommands},
    SequenceStep{"CreateReviewToolButtons", &steps::CreateReviewToolButtons},
    SequenceStep{"RegisterCommentsPanel", &RegisterCommentsPanel},
    SequenceStep{"BuildLineStyleCatalogue", &BuildLineStyleCatalogue},
    SequenceStep{"RegisterAuthoringHandler", &InitAuthoringHandler},
    SequenceStep{"RegisterToolbarVisibility", &steps::RegisterToolbarVisibility},
    SequenceStep{"CreateGroupModule", &CreateGroupModule},
    // Shared-review documents bind their comment store when they open.
    SequenceStep{"StartSharedCollab", &StartSharedCollab},
    // A browser review's copy records its review when its window shows it.
    SequenceStep{"StartBrowserReviewOpening", &StartBrowserReviewOpening},
    // The two running copies keep their reviews in step.
    SequenceStep{"InstallSharedCollabObserver", &CSharedCollabObserver::Install},
    // Browser-based reviews start from the Comments menu and open in the
    // external window.
    SequenceStep{"InstallBrowserReview", &InstallBrowserReview},
    SequenceStep{"RegisterStampsPalette", &CreateStampsMenu},
    SequenceStep{"RegisterMigrationStatus", &InitCommentMigration},
    // CreateIconPlacement: structure placement is not part of this build.
    SequenceStep{"MailWillSend", &RegisterMailWillSend},
    SequenceStep{"MailDidSend", &RegisterMailDidSend},
    SequenceStep{"CreateSoapModule", &soap::CreateSoapModule},
    SequenceStep{"CreateNetHTTPModule", &CreateNetHTTPModule},
    SequenceStep{"CreateNetWebDAVModule", &dav::CreateNetWebDAVModule},
    // At quit, comments of closed documents still on their way go before
    // the connections close.
    SequenceStep{"WireClosingSends",
                 +[] {
                   SetLastNetworkWork(&DavClosingSend::FinishAll);
                   return true;
                 }},
    SequenceStep{"CreateNetSMBModule", &smb::CreateNetSMBModule},
    SequenceStep{"CreateJSZDMModule", &CreateJSZDMModule},
    SequenceStep{"CreateJSToolButtonModule", &CreateJSToolButtonModule},
    SequenceStep{"CreateResourceManagerClient", &steps::CreateResourceManagerClient},
    SequenceStep{"CreateDiscoveryModule", &discovery::CreateDiscoveryModule},
    SequenceStep{"CreateRSSModule", &CreateRSSModule},
    SequenceStep{"CreateSynchronizerFileSys", &CreateSynchronizerFileSys},
    SequenceStep{"CreateTrackerModule", &tracker_module::CreateTrackerModule},
    SequenceStep{"CreateLibraryFeedPanels", &CreateLibraryFeedPanels},
    SequenceStep{"CreateReviewTrackerContainer", &CreateReviewTrackerContainer},
    SequenceStep{"CreateInitiateTasksModule", &CreateInitiateTasksModule},
    SequenceStep{"CreateSharedReviewStatusModule", &CreateSharedReviewStatusModule},
    SequenceStep{"InitAllModules", &InitAllModules},
};

// The term steps, in their own order, each exactly once.
constexpr std::array kTermSteps{
    // Comments of closed documents still on their way to a server go first
    // (at quit they went before the connections closed).
    SequenceStep{"FinishClosingSends",
                 +[] {
                   SetLastNetworkWork(nullptr);
                   return DavClosingSend::FinishAll();
                 }},
    SequenceStep{"DestroyStampCatalog", &steps::DestroyStampCatalog},
    SequenceStep{"ReleaseCollabObjects", &ReleaseCollabObjects},
    SequenceStep{"ReleaseInviters", &ReleaseInviters},
    SequenceStep{"ReleasePendingInvites", &ReleasePendingInvites},
    SequenceStep{"TermAllModules", &steps::TermAllModules},
    SequenceStep{"DestroySharedReviewStatusModule", &DestroySharedReviewStatusModule},
    SequenceStep{"DestroyStatusModule", &DestroyStatusModule},
    SequenceStep{"DestroyInitiateTasksModule", &DestroyInitiateTasksModule},
    // The feed drivers go with the plug-in; the organizer's controller,
    // which the host keeps, stays.
    // A feed a link asked to convert stops waiting before the feeds go.
    SequenceStep{"DestroyURLCommandModule", &StopReviewLinkCommands},
    // The tracker window closes before its feed panels go.
    SequenceStep{"DestroyTrackerModule", &tracker_module::DestroyTrackerModule},
    SequenceStep{"DestroyFeedUIRegistry", &DestroyFeedUIRegistry},
    SequenceStep{"DestroyReviewTrackerContainer", &DestroyReviewTrackerContainer},
    SequenceStep{"DestroySynchronizerFileSys", &DestroySynchronizerFileSys},
    SequenceStep{"DestroyRSSModule", &DestroyRSSModule},
    SequenceStep{"DeleteDiscoveryModule", &discovery::DeleteDiscoveryModule},
    SequenceStep{"DestroyResourceClients", &DestroyResourceClients},
    SequenceStep{"DestroyResourceManagerClient", &CResourceManager::DestroyInstance},
    SequenceStep{"DestroyJSToolButtonModule", &DestroyJSToolButtonModule},
    SequenceStep{"DestroyJSZDMModule", &DestroyJSZDMModule},
    SequenceStep{"DestroySoapModule", &soap::DestroySoapModule},
    SequenceStep{"RemoveMailCallbacks", &RemoveMailCallbacks},
    // DestroyIconPlacement: structure placement is not part of this build.
    SequenceStep{"DestroyWordPointCaches", &steps::DestroyWordPointCaches},
    SequenceStep{"RemoveBrowserReview", &RemoveBrowserReview},
    SequenceStep{"DestroySharedCollab", &CSharedCollabObserver::DestroyInstance},
    // FreeDynamicDocAlert: the dynamic-document alert is not part of this build.
    SequenceStep{"DestroyFreeTextState", &TermFreeTextState},
    SequenceStep{"UnregisterToolbarVisibility", &steps::UnregisterToolbarVisibility},
    SequenceStep{"UnregisterAuthoringHandler", &TermAuthoringHandler},
    SequenceStep{"DestroyLineStyleCatalogue", &DestroyLineStyleCatalogue},
    // UnregisterSelectionCommenting: the selection menu's hook is added once
    // for the process and stays.
    SequenceStep{"UnregisterCommentsPanel", &UnregisterCommentsPanel},
    SequenceStep{"CVXPrefMgr::DestroyInstance", &CVXPrefMgr::DestroyInstance},
    SequenceStep{"DestroyReviewToolButtons", &steps::DestroyReviewToolButtons},
    SequenceStep{"UnregisterFormsCallbacks", &UnregisterFormsCallbacks},
    SequenceStep{"RemoveOfflineImportOnOpen", &RemoveOfflineImportOnOpen},
    SequenceStep{"RemoveEmailCollisionWarning", &CEmailCollisionWatch::Remove},
    SequenceStep{"DestroyCollabMgr", &DestroyCollabMgr},
    SequenceStep{"DestroyOfflineMgr", &DestroyOfflineRecords},
    SequenceStep{"DestroyWorkflowMgr", &CWorkflowMgr::DestroyInstance},
    SequenceStep{"DestroyHTTPFileSys", &dav::DestroyHTTPFileSys},
    SequenceStep{"UnregisterAnnotHandlers", &UnregisterAnnotHandlers},
    SequenceStep{"DestroyIconCatalog", &CIconCatalog::DestroyInstance},
    SequenceStep{"DestroyBackgroundPass", &DestroyBackgroundPassMgr},
    SequenceStep{"DestroyReadOnlyMemFileSys", &DestroyReadOnlyMemFileSys},
    // DestroyInstanceMessaging: shared review is not part of this build.
    SequenceStep{"DestroyUndoMgr", &DestroyUndoMgr},
    SequenceStep{"SaveToolDefaults", &SaveToolDefaultsStep},
    SequenceStep{"CPDAnnotNameIndex::DestroyInstance", &DestroyNameIndex},
    SequenceStep{"DestroyTasksState", &UnregisterReviewAndCommentTask},
    SequenceStep{"DestroyNoteHandler", &steps::DestroyNoteHandler},
    SequenceStep{"DestroyTextEditsToolButton", &steps::DestroyTextEditsToolButton},
    SequenceStep{"DestroyStampHandler", &steps::DestroyStampHandler},
    // DestroyReplaceToolButton: no such button in this build (see init).
    SequenceStep{"DestroyUnderlineHandler", &steps::DestroyUnderlineHandler},
    SequenceStep{"DestroyStrikeOutHandler", &steps::DestroyStrikeOutHandler},
    SequenceStep{"DestroyRedactHandler", &steps::DestroyRedactHandler},
    SequenceStep{"DestroyHighlightNoteHandler", &steps::DestroyHighlightNoteHandler},
    SequenceStep{"DestroySquigglyHandler", &steps::DestroySquigglyHandler},
    SequenceStep{"DestroyHighlightHandler", &steps::DestroyHighlightHandler},
    SequenceStep{"DestroyCaretHandler", &steps::DestroyCaretHandler},
    SequenceStep{"DestroyPolyLineHandler", &steps::DestroyPolyLineHandler},
    SequenceStep{"DestroyPolygonHandler", &steps::DestroyPolygonHandler},
    SequenceStep{"DestroyLineHandler", &steps::DestroyLineHandler},
    SequenceStep{"DestroyLineArrowHandler", &steps::DestroyLineArrowHandler},
    SequenceStep{"DestroyCircleHandler", &steps::DestroyCircleHandler},
    SequenceStep{"DestroySquareHandler", &steps::DestroySquareHandler},
    SequenceStep{"DestroyInkHandler", &steps::DestroyInkHandler},
    SequenceStep{"DestroyStampFromClipboardTool", &steps::DestroyStampFromClipboardTool},
    SequenceStep{"DestroySoundHandler", &steps::DestroySoundHandler},
    SequenceStep{"DestroyPolygonCloudHandler", &steps::DestroyPolygonCloudHandler},
    SequenceStep{"DestroyFreeTextHandlers", &steps::DestroyFreeTextHandlers},
    SequenceStep{"DestroyAttachHandler", &steps::DestroyAttachHandler},
    // DestroyMergeOntoMasterToolButton: shared review is not part of this build.
    SequenceStep{"DestroyApprovalModule", &DeleteApprovalModule},
    // DestroyStatusModule: shared review's status bar is not part of this build.
    // DestroyTasksModule: no module object; the Comment task went with
    // DestroyTasksState.
    SequenceStep{"DestroyInitOnFirstDocOpen2", &DestroyFirstDocOpenModule},
    SequenceStep{"DestroySpellCheckModule", &DestroySpellCheckModule},
    SequenceStep{"DestroyPrintablePopupsModule", &DestroyPrintablePopupsModule},
    SequenceStep{"DestroyVXMgr", &steps::DestroyVXMgr},
    SequenceStep{"DestroyAnnotFilter", &TermAnnotFilter},
    SequenceStep{"UnregisterPolygonImpl", &UnregisterPolygonImpl},
    SequenceStep{"UnregisterPolyLineImpl", &UnregisterPolyLineImpl},
    SequenceStep{"UnregisterSquigglyImpl", &UnregisterSquigglyImpl},
    SequenceStep{"UnregisterSoundImpl", &UnregisterSoundImpl},
    SequenceStep{"UnregisterFreeTextImpl", &UnregisterFreeTextImpl},
    SequenceStep{"UnregisterInkImpl", &UnregisterInkImpl},
    SequenceStep{"UnregisterUnderlineImpl", &UnregisterUnderlineImpl},
    SequenceStep{"UnregisterRedactImpl", &UnregisterRedactImpl},
    SequenceStep{"UnregisterStrikeOutImpl", &UnregisterStrikeOutImpl},
    SequenceStep{"UnregisterHighlightImpl", &UnregisterHighlightImpl},
    SequenceStep{"UnregisterAttachImpl", &UnregisterAttachImpl},
    SequenceStep{"UnregisterNoteImpl", &UnregisterNoteImpl},
    SequenceStep{"UnregisterStampImpl", &steps::UnregisterStampImpl},
    SequenceStep{"UnregisterSquareImpl", &UnregisterSquareImpl},
    SequenceStep{"UnregisterLineImpl", &UnregisterLineImpl},
    SequenceStep{"UnregisterCircleImpl", &UnregisterCircleImpl},
    SequenceStep{"UnregisterCaretImpl", &UnregisterCaretImpl},
    SequenceStep{"DestroyAnnotFactory", &steps::DestroyAnnotFactory},
};

std::vector<std::string_view>& Log() {
  static std::vector<std::string_view> log;
  return log;
}

bool Run(const SequenceStep& step) {
  Log().emplace_back(step.name);
  return step.run();
}

/// The script engine's string tables and its hooks for engine start and
/// for "Doc" objects.
void RegisterScriptEngineHooks() {
  InstallScriptObjects();  // the core's date and stream conversions
  RegisterScriptStringTables();
  RegisterEngineInitHook();
  RegisterDocObjectHooks();
}

}  // namespace

std::span<const SequenceStep> InitSteps() { return kInitSteps; }
std::span<const SequenceStep> TermSteps() { return kTermSteps; }
const std::vector<std::string_view>& StepsRun() { return Log(); }

bool RunInitSequence() {
  Log().clear();
  RegisterScriptEngineHooks();
  bool last = true;
  for (const SequenceStep& step : kInitSteps) last = Run(step);
  return last;
}

void RunTermSequence() {
  for (const SequenceStep& step : kTermSteps)
    // A step that fails to end its part leaves the later steps to end theirs.
    Guarded(false, WarnOnError("end a part of the plug-in", std::string(step.name)),
            [&] { return Run(step); });
}

}  // namespace vidadi
