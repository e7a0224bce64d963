#pragma once
// The "FSVidadItore" script class: `new FSVidadItore(doc, cUser, cDIPath
// [, cFS])` makes a folder comment store (fs_comment_store.h) for a review
// kept in the folder; its methods "init" and "sync" are what the
// collaboration manager calls on a script-defined store. The folder is a
// WebDAV server's when `cFS` is "CHTTP" or `cDIPath` is an http or https
// address (`new FSVidadItore(this, user, "https://server/reviews/plan/",
// "CHTTP")`), else a folder of the disk.

#include "qshft_table.h"

namespace vidadi {

/// Registers the class in a new script engine; false when it could not.
bool AddFolderStoreClass(QSHFTContext engine);

}  // namespace vidadi
