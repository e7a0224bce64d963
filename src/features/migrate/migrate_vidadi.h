#pragma once
// Comment migration: every comment of an older version of a document (the
// source) copied into a newer version (the destination) where the same
// text now stands, each placed comment marked "MigrationPending". The
// source is never changed.

#include <vector>

#include "verd_types.h"

namespace vidadi {

class CPDAnnot;
class UnreadablePages;

/// Copies the comments of `source` into `destination`. False, with the
/// destination untouched, when the source's comments cannot be read or the
/// comparison fails or is stopped. Appends to `made`, in creation order,
/// each comment made for one that is not a reply (for a markup spread over
/// several pages, its last page's) and each reply. With `assumeAuthorship`
/// the made comments get the current user as author. A host error inside
/// is raised again once the destination's batch is closed; what was made
/// before it stays. A page of either document whose content cannot be
/// parsed does not stop the run: comments there go by their words or keep
/// their place, and the page is noted in `unreadable` when that is given.
bool MigrateVidadi(PDDoc source, PDDoc destination, bool assumeAuthorship,
                   std::vector<CPDAnnot*>& made, UnreadablePages* unreadable = nullptr);

}  // namespace vidadi
