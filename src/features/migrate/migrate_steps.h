#pragma once
// The start-up and shutdown steps of comment migration.

namespace vidadi {

/// The review states of migrated comments, the word point cache, the
/// "Feat" script class, the Comments menu item and the placement preview.
bool InitCommentMigration();
/// The shutdown: the placement previews (with their floating effects,
/// while the host is still there to dispose of them), the word point
/// cache and the review states.
bool TermCommentMigration();

}  // namespace vidadi
