#pragma once
// The property names and panel ids the Properties window's tabs use.

#include "core/host/cached_atom.h"

namespace vidadi::panel_keys {

inline CachedAtom gType("type");
inline CachedAtom gIntent("intent");
inline CachedAtom gStrokeColor("strokeColor");
inline CachedAtom gFillColor("fillColor");
inline CachedAtom gOpacity("opacity");
inline CachedAtom gWidth("width");
inline CachedAtom gStyle("style");
inline CachedAtom gDash("dash");
inline CachedAtom gEffect("borderEffectStyle");
inline CachedAtom gIntensity("borderEffectIntensity");
inline CachedAtom gArrowBegin("arrowBegin");
inline CachedAtom gArrowEnd("arrowEnd");
inline CachedAtom gLineEnding("lineEnding");
inline CachedAtom gDoCaption("doCaption");
inline CachedAtom gLeaderLength("leaderLength");
inline CachedAtom gLeaderOffset("leaderOffset");
inline CachedAtom gLeaderExtend("leaderExtend");
inline CachedAtom gAuthor("author");
inline CachedAtom gSubject("subject");
inline CachedAtom gContents("contents");
inline CachedAtom gModDate("modDate");
inline CachedAtom gLock("lock");
inline CachedAtom gNoteIcon("noteIcon");
inline CachedAtom gSoundIcon("soundIcon");
inline CachedAtom gAttachIcon("attachIcon");
inline CachedAtom gInReplyTo("inReplyTo");

}  // namespace vidadi::panel_keys
