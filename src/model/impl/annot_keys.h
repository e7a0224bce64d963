#pragma once
// Atoms of the annotation dictionary keys and names the implementation
// base reads and writes.

#include "core/host/cached_atom.h"

namespace vidadi::annot_keys {

inline CachedAtom gAnnot("Annot");
inline CachedAtom gBE("BE");
inline CachedAtom gBS("BS");
inline CachedAtom gBorder("Border");
inline CachedAtom gC("C");
inline CachedAtom gCA("CA");
inline CachedAtom gCreationDate("CreationDate");
inline CachedAtom gD("D");
inline CachedAtom gDashed("D");
inline CachedAtom gExData("ExData");
inline CachedAtom gF("F");
inline CachedAtom gGroup("Group");
inline CachedAtom gI("I");
inline CachedAtom gIRT("IRT");
inline CachedAtom gIT("IT");
inline CachedAtom gM("M");
inline CachedAtom gOpen("Open");
inline CachedAtom gP("P");
inline CachedAtom gParent("Parent");
inline CachedAtom gPopup("Popup");
inline CachedAtom gQ("Q");
inline CachedAtom gR("R");
inline CachedAtom gRD("RD");
inline CachedAtom gRT("RT");
inline CachedAtom gRect("Rect");
inline CachedAtom gRotate("Rotate");
inline CachedAtom gS("S");
inline CachedAtom gSolid("S");
inline CachedAtom gSubj("Subj");
inline CachedAtom gSubtype("Subtype");
inline CachedAtom gT("T");
inline CachedAtom gType("Type");
inline CachedAtom gW("W");

}  // namespace vidadi::annot_keys
