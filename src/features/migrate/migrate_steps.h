#pragma once
// The start-up and shutdown steps of comment migration.

namespace vidadi {

/// The review states of migrated comments, the word point cache, the
/// "Feat" script class, the Comments menu item and the placement preview.
bool InitCommentMigration();

}  // namespace vidadi
