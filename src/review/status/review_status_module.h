#pragma once
// CVXStatusModule: the review status bars' commands. At Init it registers
// one message-bar command per review status bar; the viewer asks them what
// to show above each document. Whenever the review records change, the
// windows are asked to read the bars again.
//
// Owner: the init and term sequences. Main thread.

namespace vidadi {

/// The module's steps in the init and term sequences.
bool CreateStatusModule();
bool DestroyStatusModule();

}  // namespace vidadi
