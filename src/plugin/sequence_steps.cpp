#include "sequence_steps.h"

#include "annot_drivers.h"
#include "collab_mgr.h"
#include "comments_menu.h"
#include "markup_search.h"
#include "migration_states.h"
#include "model_steps.h"
#include "module.h"
#include "outline_painter.h"
#include "props_toolbar_client.h"
#include "props_window.h"
#include "review_comment_task.h"
#include "review_doc_open.h"
#include "review_tool_buttons.h"
#include "rotate_outline.h"
#include "show_menu.h"
#include "stamp_appearances.h"
#include "stamp_picture_source.h"
#include "stamp_registration.h"
#include "stamp_tool_steps.h"
#include "stamps_menu.h"
#include "standard_fonts.h"
#include "state_filter_test.h"
#include "vx_group_module.h"
#include "vx_mgr.h"
#include "word_point_set.h"

namespace vidadi::steps {

bool CreateAnnotFactory() {
  SetOutlinePainter(&StrokeRotateOutline);
  InitAnnotModel();
  return InstallMarkupSearchType();
}

bool CreateTasksModule() { return RegisterReviewAndCommentTask(); }

bool CreateCollabMgr() {
  vidadi::CreateCollabMgr();
  return InstallStateFilterTest();
}

bool CreateReviewToolButtons() {
  return AddCommentsMenuShowItem() && CreateReviewButtons() && InstallReviewDocOpenHandlers();
}

bool RegisterToolbarVisibility() {
  vidadi::RegisterToolbarVisibility();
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
  const bool termed = vidadi::TermAllModules();
  DestroyGroupModule();
  return termed;
}

bool DestroyWordPointCaches() {
  DestroyWordPointCache();
  return UnregisterMigrationStates();
}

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
