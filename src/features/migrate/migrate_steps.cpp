/*
 * Starts and stops comment migration. Start-up answers true whatever its steps return; shutdown
 * ends the preview before the word point cache and answers with the result of unregistering the
 * states.
 */
#include "features/migrate/migrate_steps.h"

#include "features/migrate/migrate_command.h"
#include "features/migrate/migrate_script_method.h"
#include "features/migrate/migration_states.h"
#include "features/migrate/structure_preview.h"
#include "features/migrate/word_point_set.h"

namespace vidadi {

bool InitCommentMigration() {
  RegisterMigrationStates();
  CreateWordPointCache();
  RegisterFeatClass();
  CreateMigrateMenuItem();
  InitStructurePreview();
  return true;
}

bool TermCommentMigration() {
  TermStructurePreview();
  DestroyWordPointCache();
  return UnregisterMigrationStates();
}

}  // namespace vidadi
