/*
 * Gathers the property names that the tabs share into one namespace, so that a tab's source file
 * can take them in with a single using-directive.
 */
#pragma once
// The property names and panel ids the Properties window's tabs use.

#include "model/props/property_names.h"

namespace vidadi::panel_keys {

using property_names::gDash;
using property_names::gFillColor;
using property_names::gIntent;
using property_names::gOpacity;
using property_names::gStrokeColor;
using property_names::gStyle;
using property_names::gType;
using property_names::gWidth;
// A using-declaration cannot rename, so these two shorter names are references. They denote the
// same atoms as the originals, and being inline they are one entity across all source files.
inline CachedAtom& gEffect = property_names::gBorderEffectStyle;
inline CachedAtom& gIntensity = property_names::gBorderEffectIntensity;
using property_names::gArrowBegin;
using property_names::gArrowEnd;
using property_names::gAttachIcon;
using property_names::gAuthor;
using property_names::gContents;
using property_names::gDoCaption;
using property_names::gInReplyTo;
using property_names::gLeaderExtend;
using property_names::gLeaderLength;
using property_names::gLeaderOffset;
using property_names::gLineEnding;
using property_names::gLock;
using property_names::gModDate;
using property_names::gNoteIcon;
using property_names::gSoundIcon;
using property_names::gSubject;

}  // namespace vidadi::panel_keys
