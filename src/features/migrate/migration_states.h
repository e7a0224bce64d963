#pragma once
// The review states of migrated comments: the model "MigrationStatus"
// ("MigrationNone", "MigrationPending", "MigrationConfirmed"), registered at
// start-up, in which every placed comment starts as pending so that the
// user confirms them one by one in the comments panel.

namespace vidadi {

class CPDAnnot;

/// Init and term steps.
bool RegisterMigrationStates();
bool UnregisterMigrationStates();

/// Sets the comment's state to "MigrationPending" for the current user;
/// nothing when the model is not registered.
void MarkMigrationPending(CPDAnnot& annot);

}  // namespace vidadi
