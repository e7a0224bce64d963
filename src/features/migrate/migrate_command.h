#pragma once
// Comments ▸ Migrate Comments…: the comments of another open version of the
// document copied into the active one through the Migrate Comments dialog,
// then, when the user asks, the comments panel opened on the comments whose
// migration is pending.

#include <vector>

#include "verd_types.h"

namespace vidadi {

class CPDAnnot;
class CHostText;
class UnreadablePages;

/// Init step: the item at the end of the Comments menu (it goes with the
/// menu).
bool CreateMigrateMenuItem();

/// There is an active document whose comments may change.
bool CanMigrateComments();
/// Shows the dialog over the active document and migrates on OK.
void RunMigrateCommentsCommand();

/// What the user is told of pages that could not be read during a
/// migration: empty when there were none.
CHostText UnreadablePagesMessage(PDDoc source, PDDoc destination, const UnreadablePages& pages);

/// The comments panel of the document, showing only the comments in state
/// "MigrationPending" (when `made` holds one that is not a reply).
void ReviewMigratedComments(VXDoc doc, const std::vector<CPDAnnot*>& made);

}  // namespace vidadi
