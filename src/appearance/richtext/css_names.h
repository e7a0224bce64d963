#pragma once
// Atoms of the CSS values rich text carries: generic font families, styles, weights,
// directions and alignments. Interned on first use; main thread.

#include "core/host/cached_atom.h"

namespace vidadi::css_names {

inline CachedAtom gCenter("center");
inline CachedAtom gCssLeft("cssLeft");
inline CachedAtom gCssRight("cssRight");
inline CachedAtom gCursive("cursive");
inline CachedAtom gFantasy("fantasy");
inline CachedAtom gItalic("italic");
inline CachedAtom gLtr("ltr");
inline CachedAtom gMonospace("monospace");
inline CachedAtom gNormal("normal");
inline CachedAtom gRight("right");
inline CachedAtom gRtl("rtl");
inline CachedAtom gSansSerif("sans-serif");
inline CachedAtom gSerif("serif");

}  // namespace vidadi::css_names
