#pragma once
// The collaboration manager's question before a document's window closes:
// a shared review's store asks its user whether to publish the comments
// that are not published yet (the review library's close dialog). Other
// documents are not asked about.
//
// Registered with the host by the init sequence, removed by the term
// sequence. Main thread only.

namespace vidadi {

bool InstallCollabCloseQuery();
bool RemoveCollabCloseQuery();

}  // namespace vidadi
