#pragma once
// Atoms of the script-facing property names common to every annotation.

#include "core/host/cached_atom.h"

namespace vidadi::property_names {

inline CachedAtom gPopupOpen("popupOpen");
inline CachedAtom gPopupRect("popupRect");
inline CachedAtom gSeqNum("seqNum");
inline CachedAtom gRotate("rotate");
inline CachedAtom gStyle("style");
inline CachedAtom gWidth("width");
inline CachedAtom gDash("dash");
inline CachedAtom gModDate("modDate");
inline CachedAtom gCreationDate("creationDate");
inline CachedAtom gStrokeColor("strokeColor");
inline CachedAtom gOpacity("opacity");
inline CachedAtom gRect("rect");
inline CachedAtom gContents("contents");
inline CachedAtom gRichContents("richContents");
inline CachedAtom gAuthor("author");
inline CachedAtom gName("name");
inline CachedAtom gPage("page");
inline CachedAtom gHidden("hidden");
inline CachedAtom gPrint("print");
inline CachedAtom gNoView("noView");
inline CachedAtom gReadOnly("readOnly");
inline CachedAtom gLock("lock");
inline CachedAtom gToggleNoView("toggleNoView");
inline CachedAtom gLockContents("lockContents");
inline CachedAtom gInReplyTo("inReplyTo");
inline CachedAtom gRefType("refType");
inline CachedAtom gSubject("subject");
inline CachedAtom gBorderEffectStyle("borderEffectStyle");
inline CachedAtom gBorderEffectIntensity("borderEffectIntensity");
inline CachedAtom gIntent("intent");
inline CachedAtom gExData("exdata");

}  // namespace vidadi::property_names
