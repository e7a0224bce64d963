#pragma once
// The "FSVidadItore" script class: `new FSVidadItore(doc, cUser, cDIPath
// [, cFS])` makes a folder comment store (fs_comment_store.h) for a review
// kept in the folder; its methods "init" and "sync" are what the
// collaboration manager calls on a script-defined store.

#include "qshft_table.h"

namespace vidadi {

/// Registers the class in a new script engine; false when it could not.
bool AddFolderStoreClass(QSHFTContext engine);

}  // namespace vidadi
