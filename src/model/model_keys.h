#pragma once
// Atoms of the property names and dictionary keys the annotation model
// itself reads, interned on first use.

#include "core/host/cached_atom.h"

namespace vidadi::model_keys {

// Script-facing property names.
inline CachedAtom kType{"type"};
inline CachedAtom kIntent{"intent"};
inline CachedAtom kDelay{"delay"};
inline CachedAtom kModDate{"modDate"};
inline CachedAtom kPage{"page"};
inline CachedAtom kName{"name"};
inline CachedAtom kPopupOpen{"popupOpen"};
inline CachedAtom kPopupRect{"popupRect"};

// Dictionary keys.
inline CachedAtom kIRT{"IRT"};
inline CachedAtom kRT{"RT"};
inline CachedAtom kAP{"AP"};
inline CachedAtom kAS{"AS"};
inline CachedAtom kN{"N"};
inline CachedAtom kNM{"NM"};
inline CachedAtom kParent{"Parent"};
inline CachedAtom kSubtypeKey{"Subtype"};

// Subtypes and sections.
inline CachedAtom kPopup{"Popup"};
inline CachedAtom kAnnotSection{"Annot"};

}  // namespace vidadi::model_keys
