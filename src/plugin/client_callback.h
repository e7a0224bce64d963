#pragma once
// The one client (procedure, data) pair that another plug-in may leave with
// the "COMMENTS" table. The plug-in only keeps it.

#include "comments_table.h"

namespace vidadi {

/// Stores the pair; false, changing nothing, when a procedure is stored.
bool SetClientCallback(CommentsClientProc proc, void* clientData);
/// Clears the pair when both words equal the stored ones; else false.
bool ClearClientCallback(CommentsClientProc proc, void* clientData);

struct ClientCallback {
  CommentsClientProc proc = nullptr;
  void* clientData = nullptr;
};

}  // namespace vidadi
