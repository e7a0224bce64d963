#include "init_sequence.h"

#include <array>

#include "annot_background_pass_mgr.h"
#include "annot_drivers.h"
#include "annot_handler_set.h"
#include "annot_prefs_panel.h"
#include "attach_registration.h"
#include "caret_registration.h"
#include "collab_mgr.h"
#include "commenting_toolbars.h"
#include "comments_menu.h"
#include "doc_script_hooks.h"
#include "filter_steps.h"
#include "first_doc_open_module.h"
#include "free_text_registration.h"
#include "icon_catalog.h"
#include "ink_registration.h"
#include "ink_tool_steps.h"
#include "line_registration.h"
#include "markup_registration.h"
#include "model_steps.h"
#include "module.h"
#include "note_registration.h"
#include "note_tool_steps.h"
#include "poly_registration.h"
#include "poly_tool_steps.h"
#include "pref_mgr.h"
#include "redact_registration.h"
#include "redaction_steps.h"
#include "script_objects_setup.h"
#include "script_strings.h"
#include "shape_registration.h"
#include "shape_tool_steps.h"
#include "sound_registration.h"
#include "stamp_registration.h"
#include "stamp_tool_steps.h"
#include "stamps_menu.h"
#include "standard_fonts.h"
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
    SequenceStep{"RegisterAnnotHandlers", &RegisterAnnotHandlers},
    SequenceStep{"InitNoteTool", &InitNoteTool},
    // The shape tools, each button right after its tool.
    SequenceStep{"InitPolygonCloudTool", &InitPolygonCloudTool},
    SequenceStep{"InitShapeTools", &InitShapeTools},
    SequenceStep{"InitPolyLineAndPolygonTools", &InitPolyLineAndPolygonTools},
    SequenceStep{"InitInkTools", &InitInkTools},
    SequenceStep{"InitStampTool", &InitStampTool},
    SequenceStep{"CreateRedactionObjects", &CreateRedactionObjects},
    SequenceStep{"CreateCollabMgr", &CreateCollabMgr},
    SequenceStep{"BuildCommentsMenus", &CreateCommentsMenu},
    SequenceStep{"CreateStampsMenu", &CreateStampsMenu},
    SequenceStep{"InitAuthoringHandler", &InitAuthoringHandler},
    SequenceStep{"CreateGroupModule", &CreateGroupModule},
    // The mail callbacks ("MailWillSend", "MailDidSend") belong here once the
    // host serves "SendMail"; it does not, so they are not registered.
    SequenceStep{"CreateFirstDocOpenModule", &CreateFirstDocOpenModule},
    SequenceStep{"CreateCommentingPrefsPanel", &CreateCommentingPrefsPanel},
    SequenceStep{"InitAllModules", &InitAllModules},
};

// The term steps, in their own order. Add a row as for init.
constexpr std::array kTermSteps{
    SequenceStep{"TermAllModules", &TermAllModules},
    SequenceStep{"DestroyFirstDocOpenModule", &DestroyFirstDocOpenModule},
    SequenceStep{"DestroyGroupModule", &DestroyGroupModule},
    SequenceStep{"TermAuthoringHandler", &TermAuthoringHandler},
    SequenceStep{"DestroyStampsMenu", &DestroyStampsMenu},
    SequenceStep{"RemoveCommentsMenus", &DestroyCommentsMenu},
    SequenceStep{"SaveToolDefaults", &SaveToolDefaultsStep},
    SequenceStep{"DestroyCollabMgr", &DestroyCollabMgr},
    SequenceStep{"DestroyToolButtons", &DestroyToolButtons},
    SequenceStep{"DestroyRedactionObjects", &DestroyRedactionObjects},
    SequenceStep{"ReleaseStampCatalog", &ReleaseStampCatalog},
    SequenceStep{"DestroyEraseInkTool", &DestroyEraseInkTool},
    SequenceStep{"DestroyShapeTools", &DestroyShapeTools},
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
  RegisterDocObjectHooks();
  bool last = true;
  for (const SequenceStep& step : kInitSteps) last = step.run();
  return last;
}

void RunTermSequence() {
  for (const SequenceStep& step : kTermSteps) step.run();
}

}  // namespace vidadi
