/*
 * Gives the code one shared cached atom for each of these names, so that using a name needs no
 * repeated string lookup. As inline variables they are single objects across all source files that
 * include the header. They are constructed when the plug-in's binary loads, before PluginHandshake
 * has stored the core table that interns names, so none may be used from a static initializer.
 * Each identifier is g followed by the exact string, and the list runs alphabetically without
 * regard to case.
 */
#pragma once
// Atoms of the names the host and the plug-in agree on outside PDF: path kinds of the
// file system, script events, the classes of shared objects, and the names of tools,
// menus and preference sections. Interned on first use; main thread.

#include "core/host/cached_atom.h"

namespace vidadi::host_names {

inline CachedAtom gAnnotation("Annotation");
inline CachedAtom gAnnotManager("AnnotManager");
inline CachedAtom gApp("App");
inline CachedAtom gApprovalDone("ApprovalDone");
inline CachedAtom gApprovalReject("ApprovalReject");
inline CachedAtom gApprovalSend("ApprovalSend");
inline CachedAtom gApprovalSeparator("ApprovalSeparator");
inline CachedAtom gAuthoring("Authoring");
inline CachedAtom gBatch("Batch");
inline CachedAtom gCalculate("Calculate");
inline CachedAtom gCHTTP("CHTTP");
inline CachedAtom gComment("Comment");
inline CachedAtom gCommentTask("CommentTask");
inline CachedAtom gConsole("Console");
inline CachedAtom gCstring("Cstring");
inline CachedAtom gCSynchronizerFileSys("CSynchronizerFileSys");
inline CachedAtom gCVXAnnotToolSel("CVXAnnotToolSel");
inline CachedAtom gDIPath("DIPath");
inline CachedAtom gDIPathWithSXText("DIPathWithSXText");
inline CachedAtom gDraw("Draw");
inline CachedAtom gEraseInk("EraseInk");
inline CachedAtom gExec("Exec");
inline CachedAtom gFolderPathName("FolderPathName");
inline CachedAtom gFolderPathNameWithSXText("FolderPathNameWithSXText");
inline CachedAtom gGoBackOnline("GoBackOnline");
inline CachedAtom gHand("Hand");
inline CachedAtom gIndex("Index");
inline CachedAtom gInFolder("InFolder");
inline CachedAtom gInit("Init");
inline CachedAtom gLook("Look");
inline CachedAtom gMarkup("Markup");
inline CachedAtom gMeasuring("Measuring");
inline CachedAtom gMemoryBlock("MemoryBlock");
inline CachedAtom gPolyLineWithArrow("PolyLineWithArrow");
inline CachedAtom gPOSIXPath("POSIXPath");
inline CachedAtom gReplace("Replace");
inline CachedAtom gResourceID("ResourceID");
inline CachedAtom gSelect("Select");
inline CachedAtom gSendComments("SendComments");
inline CachedAtom gSpell("Spell");
inline CachedAtom gStampFromClipboard("StampFromClipboard");
inline CachedAtom gStampPalette("StampPalette");
inline CachedAtom gStrikeOutTextEdit("StrikeOutTextEdit");
inline CachedAtom gSummarize("Summarize");
inline CachedAtom gSynchronizeComments("SynchronizeComments");
inline CachedAtom gTextEdits("TextEdits");
inline CachedAtom gUnderlineStyle("UnderlineStyle");
inline CachedAtom gUnread("Unread");
// The same spelling names the table that ImportFormsAndTools imports as textServices.
inline CachedAtom gVerdTextServices("VerdTextServices");
// PluginRegister interns the same spelling as the extension name, straight through the core table.
// The two are separate literals, so a change to one does not reach the other.
inline CachedAtom gVidadi("Vidadi");
inline CachedAtom gWorkOffline("WorkOffline");

}  // namespace vidadi::host_names
