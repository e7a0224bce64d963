/*
 * Gives each property name one CachedAtom that the whole program shares, since an inline variable
 * is a single object however many sources include it. Callers take the SXAtom with Get() and use
 * it as the key of CPDAnnot::GetProperty or of an atom-keyed CAgg dictionary, so both kinds of
 * source are read with the same keys. model_keys binds references to some of these objects and
 * adds no atoms of its own for them. The quoted spelling is the key itself: changing it changes
 * which property is read and written.
 */
#pragma once
// Atoms of the script-facing property names of comments: those common to every
// comment, then those of the single types. Interned on first use; main thread.

#include "core/host/cached_atom.h"

namespace vidadi::property_names {

inline CachedAtom gPopupOpen("popupOpen");
inline CachedAtom gPopupRect("popupRect");
// Key of the sequence sort; a comment without it sorts as 0.
inline CachedAtom gSeqNum("seqNum");
inline CachedAtom gRotate("rotate");
inline CachedAtom gStyle("style");
inline CachedAtom gWidth("width");
inline CachedAtom gDash("dash");
// Sorted newest first, and copied into the per-author records of state replies.
inline CachedAtom gModDate("modDate");
inline CachedAtom gCreationDate("creationDate");
inline CachedAtom gStrokeColor("strokeColor");
inline CachedAtom gOpacity("opacity");
// Breaks sort ties by place on the page, once the page's rotation is undone for an annotation.
inline CachedAtom gRect("rect");
inline CachedAtom gContents("contents");
inline CachedAtom gRichContents("richContents");
// Sort key, and the name by which state replies are grouped and matched to a user.
inline CachedAtom gAuthor("author");
// A state reply points at its parent by this name, so a parent without one is named first.
inline CachedAtom gName("name");
inline CachedAtom gPage("page");
// Set on each state reply made here; IsStateReply turns down annotations whose hidden flag is
// clear.
inline CachedAtom gHidden("hidden");
inline CachedAtom gPrint("print");
inline CachedAtom gNoView("noView");
inline CachedAtom gReadOnly("readOnly");
inline CachedAtom gLock("lock");
inline CachedAtom gToggleNoView("toggleNoView");
inline CachedAtom gLockContents("lockContents");
// Holds the name of the comment answered, not its handle.
inline CachedAtom gInReplyTo("inReplyTo");
inline CachedAtom gRefType("refType");
inline CachedAtom gSubject("subject");
inline CachedAtom gBorderEffectStyle("borderEffectStyle");
inline CachedAtom gBorderEffectIntensity("borderEffectIntensity");
inline CachedAtom gIntent("intent");
inline CachedAtom gExData("exdata");

// Properties of particular types, and those a new comment is made from.
inline CachedAtom gAlignment("alignment");
inline CachedAtom gArrowBegin("arrowBegin");
inline CachedAtom gArrowEnd("arrowEnd");
inline CachedAtom gAttachIcon("attachIcon");
inline CachedAtom gAttachmentPath("attachmentPath");
inline CachedAtom gCallout("callout");
inline CachedAtom gCapOffsetH("capOffsetH");
inline CachedAtom gCapOffsetV("capOffsetV");
inline CachedAtom gCaptionStyle("captionStyle");
inline CachedAtom gCaretSymbol("caretSymbol");
inline CachedAtom gDelay("delay");
inline CachedAtom gDoCaption("doCaption");
inline CachedAtom gFillColor("fillColor");
inline CachedAtom gFlags("flags");
inline CachedAtom gFontFamily("fontFamily");
inline CachedAtom gFontStretch("fontStretch");
inline CachedAtom gFontStyle("fontStyle");
inline CachedAtom gFontWeight("fontWeight");
inline CachedAtom gGestures("gestures");
inline CachedAtom gLeaderExtend("leaderExtend");
inline CachedAtom gLeaderLength("leaderLength");
inline CachedAtom gLeaderOffset("leaderOffset");
inline CachedAtom gLineEnding("lineEnding");
inline CachedAtom gLinespacing("linespacing");
inline CachedAtom gNameInMemory("nameInMemory");
// Undo's record of a comment another program wrote without an appearance:
// its "F" and "Rect" as read, so that it comes back as it was.
inline CachedAtom gFlagsAsRead("flagsAsRead");
inline CachedAtom gRectAsRead("rectAsRead");
inline CachedAtom gNoteIcon("noteIcon");
inline CachedAtom gOverlayText("overlayText");
inline CachedAtom gPoint("point");
inline CachedAtom gPoints("points");
inline CachedAtom gQuads("quads");
inline CachedAtom gRepeat("repeat");
inline CachedAtom gSoundIcon("soundIcon");
inline CachedAtom gSoundPath("soundPath");
inline CachedAtom gSquiggly("squiggly");
// Stored as text; the state code turns it into an atom before comparing it with a model's states.
inline CachedAtom gState("state");
// Names the model that gives "state" its meaning; a state reply needs both to be non-empty.
inline CachedAtom gStateModel("stateModel");
inline CachedAtom gText("text");
inline CachedAtom gTextColor("textColor");
inline CachedAtom gTextFont("textFont");
inline CachedAtom gTextSize("textSize");
inline CachedAtom gTitle("title");
inline CachedAtom gType("type");
inline CachedAtom gVertices("vertices");

}  // namespace vidadi::property_names
