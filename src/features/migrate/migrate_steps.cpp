#include "migrate_steps.h"

#include "migrate_command.h"
#include "migrate_script_method.h"
#include "migration_states.h"
#include "structure_preview.h"
#include "word_point_set.h"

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
  UnregisterMigrationStates();
  return true;
}

}  // namespace vidadi
