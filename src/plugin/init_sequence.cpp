#include "init_sequence.h"

#include <array>

#include "annot_background_pass_mgr.h"
#include "annot_drivers.h"
#include "annot_handler_set.h"
#include "annot_prefs_panel.h"
#include "attach_registration.h"
#include "attach_tool_steps.h"
#include "caret_registration.h"
#include "collab_mgr.h"
#include "commenting_toolbars.h"
#include "comments_menu.h"
#include "comments_panel.h"
#include "doc_script_hooks.h"
#include "filter_steps.h"
#include "first_doc_open_module.h"
#include "free_text_registration.h"
#include "free_text_tool_steps.h"
#include "icon_catalog.h"
#include "ink_registration.h"
#include "ink_tool_steps.h"
#include "line_registration.h"
#include "markup_registration.h"
#include "markup_search.h"
#include "markup_tool_steps.h"
#include "migrate_steps.h"
#include "model_steps.h"
#include "module.h"
#include "note_registration.h"
#include "note_tool_steps.h"
#include "poly_registration.h"
#include "poly_tool_steps.h"
#include "pref_mgr.h"
#include "printable_popups.h"
#include "props_toolbar_client.h"
#include "props_window.h"
#include "redact_registration.h"
#include "redaction_steps.h"
#include "report_object.h"
#include "review_comment_task.h"
#include "script_objects_setup.h"
#include "script_strings.h"
#include "shape_registration.h"
#include "shape_tool_steps.h"
#include "show_menu.h"
#include "sound_registration.h"
#include "sound_tool_steps.h"
#include "spell_check_module.h"
#include "stamp_registration.h"
#include "stamp_tool_steps.h"
#include "stamps_menu.h"
#include "standard_fonts.h"
#include "state_filter_test.h"
#include "summary_commands.h"
#include "tool_button_shelf.h"
#include "tool_defaults_steps.h"
#include "vidadi_authoring_handler.h"
#include "viewer_annot_handlers.h"
#include "vx_group_module.h"
#include "vx_mgr.h"
#include "vx_undo_mgr.h"

namespace vidadi {

namespace {

// The init steps, in the order they must run. A feature adds its step as a
// row at its place here (name, function), including its header above; steps
// of features that do not exist yet are simply not listed. Each step runs
// exactly once; a failure inside a step is its owner's to handle.
constexpr std::array kInitSteps{
    SequenceStep{"CreateAnnotFactory", &InitAnnotModel},
    SequenceStep{"RegisterCaretImpl", &RegisterCaretImpl},
    SequenceStep{"RegisterCircleImpl", &RegisterCircleImpl},
    SequenceStep{"RegisterLineImpl", &RegisterLineImpl},
    SequenceStep{"RegisterSquareImpl", &RegisterSquareImpl},
    SequenceStep{"RegisterStampImpl", &RegisterStampImpl},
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
    SequenceStep{"CreateDriverAnnotObserver", &CreateDriverAnnotObserver},
    SequenceStep{"CreateBackgroundPassMgr", &CreateBackgroundPassMgr},
    SequenceStep{"CreateUndoMgr", &CreateUndoMgr},
    SequenceStep{"CreateCommentingToolbar", &CreateCommentingToolbar},
    SequenceStep{"RegisterToolbarVisibility", &RegisterToolbarVisibility},
    SequenceStep{"RegisterAnnotHandlers", &RegisterAnnotHandlers},
    SequenceStep{"InitNoteTool", &InitNoteTool},
    SequenceStep{"InitAttachTool", &InitAttachTool},
    SequenceStep{"InitSoundTool", &InitSoundTool},
    // The shape tools, each button right after its tool.
    SequenceStep{"InitPolygonCloudTool", &InitPolygonCloudTool},
    SequenceStep{"InitShapeTools", &InitShapeTools},
    SequenceStep{"InitFreeTextTools", &InitFreeTextTools},
    SequenceStep{"InitPolyLineAndPolygonTools", &InitPolyLineAndPolygonTools},
    SequenceStep{"InitInkTools", &InitInkTools},
    SequenceStep{"InitTextMarkupTools", &InitTextMarkupTools},
    SequenceStep{"CreateRedactionObjects", &CreateRedactionObjects},
    SequenceStep{"CreateCollabMgr", &CreateCollabMgr},
    SequenceStep{"InstallStateFilterTest", &InstallStateFilterTest},
    SequenceStep{"BuildCommentsMenus", &CreateCommentsMenu},
    SequenceStep{"RegisterCommentsPanel", &RegisterCommentsPanel},
    SequenceStep{"AddCommentsMenuShowItem", &AddCommentsMenuShowItem},
    SequenceStep{"RegisterReviewAndCommentTask", &RegisterReviewAndCommentTask},
    SequenceStep{"InstallMarkupSearchType", &InstallMarkupSearchType},
    SequenceStep{"InitStampTool", &InitStampTool},
    SequenceStep{"CreateStampsMenu", &CreateStampsMenu},
    SequenceStep{"InitAuthoringHandler", &InitAuthoringHandler},
    SequenceStep{"CreateGroupModule", &CreateGroupModule},
    // The mail callbacks ("MailWillSend", "MailDidSend") belong here once the
    // host serves "SendMail"; it does not, so they are not registered.
    SequenceStep{"CreateFirstDocOpenModule", &CreateFirstDocOpenModule},
    SequenceStep{"CreateCommentingPrefsPanel", &CreateCommentingPrefsPanel},
    SequenceStep{"CreatePropertiesWindowProvider", &CreatePropertiesWindowProvider},
    SequenceStep{"CreateSpellCheckModule", &CreateSpellCheckModule},
    SequenceStep{"RegisterSummaryCommands", &RegisterSummaryCommands},
    SequenceStep{"CreatePrintablePopupsModule", &CreatePrintablePopupsModule},
    SequenceStep{"InitCommentMigration", &InitCommentMigration},
    SequenceStep{"InitAllModules", &InitAllModules},
};

// The term steps, in their own order. Add a row as for init.
constexpr std::array kTermSteps{
    SequenceStep{"TermAllModules", &TermAllModules},
    SequenceStep{"TermCommentMigration", &TermCommentMigration},
    // An open Properties window closes while the comments are still there.
    SequenceStep{"DestroyPropertiesWindowProvider", &DestroyPropertiesWindowProvider},
    SequenceStep{"DestroySpellCheckModule", &DestroySpellCheckModule},
    SequenceStep{"DestroyPrintablePopupsModule", &DestroyPrintablePopupsModule},
    SequenceStep{"DestroyFirstDocOpenModule", &DestroyFirstDocOpenModule},
    SequenceStep{"DestroyGroupModule", &DestroyGroupModule},
    SequenceStep{"TermAuthoringHandler", &TermAuthoringHandler},
    SequenceStep{"UnregisterReviewAndCommentTask", &UnregisterReviewAndCommentTask},
    SequenceStep{"UnregisterCommentsPanel", &UnregisterCommentsPanel},
    SequenceStep{"DestroyStampsMenu", &DestroyStampsMenu},
    SequenceStep{"RemoveCommentsMenus", &DestroyCommentsMenu},
    SequenceStep{"UnregisterToolbarVisibility", &UnregisterToolbarVisibility},
    SequenceStep{"SaveToolDefaults", &SaveToolDefaultsStep},
    SequenceStep{"DestroyCollabMgr", &DestroyCollabMgr},
    SequenceStep{"DestroyToolButtons", &DestroyToolButtons},
    SequenceStep{"DestroyRedactionObjects", &DestroyRedactionObjects},
    SequenceStep{"ReleaseStampCatalog", &ReleaseStampCatalog},
    SequenceStep{"DestroyEraseInkTool", &DestroyEraseInkTool},
    SequenceStep{"DestroyShapeTools", &DestroyShapeTools},
    SequenceStep{"DestroyTextMarkupTools", &DestroyTextMarkupTools},
    SequenceStep{"TermFreeTextTools", &TermFreeTextTools},
    // The viewer's handlers withdraw their records before the manager goes.
    SequenceStep{"DestroyViewerAnnotHandlers", &DestroyViewerAnnotHandlers},
    SequenceStep{"UnregisterAnnotHandlers", &UnregisterAnnotHandlers},
    SequenceStep{"DestroyIconCatalog", &CIconCatalog::DestroyInstance},
    SequenceStep{"DestroyUndoMgr", &DestroyUndoMgr},
    SequenceStep{"CVXMgr::Destroy",
                 [] {
                   CVXMgr::Destroy();
                   return true;
                 }},
    SequenceStep{"DestroyBackgroundPassMgr", &DestroyBackgroundPassMgr},
    SequenceStep{"DestroyDriverAnnotObserver", &DestroyDriverAnnotObserver},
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
    SequenceStep{"UnregisterStampImpl", &UnregisterStampImpl},
    SequenceStep{"UnregisterSquareImpl", &UnregisterSquareImpl},
    SequenceStep{"UnregisterLineImpl", &UnregisterLineImpl},
    SequenceStep{"UnregisterCircleImpl", &UnregisterCircleImpl},
    SequenceStep{"UnregisterCaretImpl", &UnregisterCaretImpl},
    SequenceStep{"DestroyAnnotFactory", &TermAnnotModel},
    SequenceStep{"FreeStandardFontTable",
                 [] {
                   FreeStandardFontTable();
                   return true;
                 }},
    // The page goes before the store it shows.
    SequenceStep{"DestroyCommentingPrefsPanel", &DestroyCommentingPrefsPanel},
    SequenceStep{"CVXPrefMgr::DestroyInstance", &CVXPrefMgr::DestroyInstance},
};

}  // namespace

std::span<const SequenceStep> InitSteps() { return kInitSteps; }
std::span<const SequenceStep> TermSteps() { return kTermSteps; }

bool RunInitSequence() {
  // The script engine's hooks for its start and for "Doc" objects are
  // registered here too, once the features they set up exist.
  RegisterScriptStringTables();
  InstallScriptObjects();
  RegisterReportClass();
  RegisterDocObjectHooks();
  bool last = true;
  for (const SequenceStep& step : kInitSteps) last = step.run();
  return last;
}

void RunTermSequence() {
  for (const SequenceStep& step : kTermSteps) step.run();
}

}  // namespace vidadi
