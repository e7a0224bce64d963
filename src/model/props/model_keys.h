#pragma once
// Atoms of the property names and dictionary keys the annotation model
// itself reads, interned on first use.

#include "core/objects/pdf_names.h"
#include "model/props/property_names.h"

namespace vidadi::model_keys {

// Script-facing property names.
inline CachedAtom& kType = property_names::gType;
inline CachedAtom& kIntent = property_names::gIntent;
inline CachedAtom& kDelay = property_names::gDelay;
inline CachedAtom& kModDate = property_names::gModDate;
inline CachedAtom& kPage = property_names::gPage;
inline CachedAtom& kName = property_names::gName;
inline CachedAtom& kPopupOpen = property_names::gPopupOpen;
inline CachedAtom& kPopupRect = property_names::gPopupRect;

// Dictionary keys.
inline CachedAtom& kIRT = pdf_names::gIRT;
inline CachedAtom& kRT = pdf_names::gRT;
inline CachedAtom& kAP = pdf_names::gAP;
inline CachedAtom& kAS = pdf_names::gAS;
inline CachedAtom& kN = pdf_names::gN;
inline CachedAtom& kNM = pdf_names::gNM;
inline CachedAtom& kParent = pdf_names::gParent;
inline CachedAtom& kSubtypeKey = pdf_names::gSubtype;

// Subtypes and sections.
inline CachedAtom& kPopup = pdf_names::gPopup;
inline CachedAtom& kAnnotSection = pdf_names::gAnnot;

}  // namespace vidadi::model_keys
