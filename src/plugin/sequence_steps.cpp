/*
 * Each step wraps the work of one or more subsystems in the argument-free, bool-returning form
 * that a SequenceStep holds. The init steps often hand one subsystem a function of another (a
 * painter, a loader, a test, a panel maker), so that neither has to call the other directly. The
 * term steps take the same things down. Several steps share their name with a function of the
 * enclosing namespace, so those calls are written with vidadi:: in front; unqualified, the step
 * would find itself and recurse without end.
 */
#include "plugin/sequence_steps.h"

#include "appearance/feedback/rotate_outline.h"
#include "commands/comments_menu.h"
#include "core/fonts/standard_fonts.h"
#include "core/module/module.h"
#include "dialogs/props_window.h"
#include "features/migrate/migrate_steps.h"
#include "features/stamps/stamp_appearances.h"
#include "features/stamps/tools/stamp_tool_steps.h"
#include "features/stamps/tools/stamps_menu.h"
#include "handlers/authoring/vx_group_module.h"
#include "handlers/tools/sticky_tool_calls.h"
#include "handlers/viewer/vx_mgr.h"
#include "model/annot_listing.h"
#include "model/defaults/tool_defaults.h"
#include "model/handlers/annot_drivers.h"
#include "model/impl/outline_painter.h"
#include "model/model_steps.h"
#include "model/pd_annot_factory.h"
#include "model/sort/vidad_iort_spec.h"
#include "model/states/state_filter_test.h"
#include "panel/markup_search.h"
#include "panel/review_comment_task.h"
#include "panel/show_menu.h"
#include "panel/show_menu_button.h"
#include "review/collab/collab_mgr.h"
#include "review/commands/review_doc_open.h"
#include "review/commands/review_menu_commands.h"
#include "review/commands/review_tool_buttons.h"
#include "review/workflow/shared_review_records.h"
#include "sync/manager/resource_manager.h"
#include "tracker/script/script_feed_ui.h"
#include "types/stamp/stamp_picture_source.h"
#include "types/stamp/stamp_registration.h"
#include "ui/propbar/basic_widgets.h"
#include "ui/propbar/props_toolbar_client.h"

namespace vidadi::steps {

// The painter is set before the model starts, the defaults loader and list order after it. The
// answer is that of the search type alone.
bool CreateAnnotFactory() {
  SetOutlinePainter(&StrokeRotateOutline);
  InitAnnotModel();
  CPDAnnotFactory::SetDefaultsLoader(&LoadToolDefaults);
  SetAnnotListOrder(&OrderAnnotList);
  return InstallMarkupSearchType();
}

bool CreateTasksModule() { return RegisterReviewAndCommentTask(); }

bool CreateCollabMgr() {
  vidadi::CreateCollabMgr();
  return InstallStateFilterTest();
}

bool InstallReviewWorkflowItems() {
  SetReviewItemsBuilder(&AddTaskReviewItems);
  return true;
}

bool CreateResourceManagerClient() {
  CResourceManager::SetSharedReviewTest(&AnySharedReviewRecords);
  CResourceManager::SetScriptPanelMaker(&MakeScriptFeedPanel);
  return CResourceManager::CreateInstance();
}

// The chain stops at the first failure: without the Show item, neither the buttons nor the
// document-open handlers are installed. DestroyReviewToolButtons undoes all three in reverse,
// however far this got.
bool CreateReviewToolButtons() {
  return AddCommentsMenuShowItem() && CreateReviewButtons(&MakeShowMenuToolButton) &&
         InstallReviewDocOpenHandlers();
}

bool RegisterToolbarVisibility() {
  vidadi::RegisterToolbarVisibility();
  SetStickyToolCalls({.get = &IsActiveToolSticky, .set = &SetActiveToolSticky});
  return CreatePropertiesWindowProvider();
}

bool RegisterStampImpl() {
  SetStampPictureSource(&FindOrBuildStampAppearance);
  return vidadi::RegisterStampImpl();
}

bool DestroyStampCatalog() {
  DestroyStampsMenu();
  return ReleaseStampCatalog();
}

bool TermAllModules() {
  // The walk's result is held while the grouping module is destroyed, which happens even when the
  // walk answers false.
  const bool termed = vidadi::TermAllModules();
  DestroyGroupModule();
  return termed;
}

bool DestroyWordPointCaches() { return TermCommentMigration(); }

bool UnregisterToolbarVisibility() {
  // An open Properties window closes while the comments are still there.
  DestroyPropertiesWindowProvider();
  return vidadi::UnregisterToolbarVisibility();
}

bool DestroyReviewToolButtons() {
  RemoveReviewDocOpenHandlers();
  DestroyReviewButtons();
  return DestroyCommentsMenu();
}

bool DestroyVXMgr() {
  CVXMgr::Destroy();
  return true;
}

bool UnregisterStampImpl() {
  // The source is dropped after the unregister call, the reverse of RegisterStampImpl, so the
  // factory has its pictures until then.
  const bool unregistered = vidadi::UnregisterStampImpl();
  SetStampPictureSource(nullptr);
  return unregistered;
}

bool DestroyAnnotFactory() {
  DestroyDriverAnnotObserver();
  TermAnnotModel();
  SetOutlinePainter(nullptr);
  FreeStandardFontTable();
  return true;
}

}  // namespace vidadi::steps
