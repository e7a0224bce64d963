#pragma once
// The menu that drops down from the Synchronize button: Get Latest Comments
// and Send Comments for the front document's review store, titled "not
// configured" while the front document has no store to synchronise with;
// and the question asked before unsent comments go to the store.
//
// Main thread only. The menu is made on first use and kept until the
// plug-in unloads (DestroySyncCommentsMenu).

#include "verd_menus.h"
#include "verd_types.h"

namespace vidadi {

/// The shared menu (made, with its two items, on the first call); the
/// plug-in keeps the reference.
VerdMenu SyncCommentsMenu();
/// Releases the items and the menu; the next SyncCommentsMenu makes them anew.
void DestroySyncCommentsMenu();

/// True when the document's comments may go to its store now: nothing is
/// unsent, the user asked not to be asked again, or the user agrees.
bool ConfirmCommentUpload(VXDoc doc);

}  // namespace vidadi
