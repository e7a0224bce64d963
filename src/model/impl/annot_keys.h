/*
 * Gathers the PDF name atoms under one namespace by re-exporting those of pdf_names, so both share
 * the same cached atoms. Two aliases give a second name to an atom that also serves as a value.
 */
#pragma once
// The PDF names the implementation base reads and writes, under the names it uses.

#include "core/objects/pdf_names.h"

namespace vidadi::annot_keys {

using pdf_names::gAnnot;
using pdf_names::gBE;
using pdf_names::gBorder;
using pdf_names::gBS;
using pdf_names::gC;
using pdf_names::gCA;
using pdf_names::gCreationDate;
using pdf_names::gD;
// In a border style "D" is both the key of the dash array and the style value for dashed.
inline CachedAtom& gDashed = pdf_names::gD;
using pdf_names::gExData;
using pdf_names::gF;
using pdf_names::gGroup;
using pdf_names::gI;
using pdf_names::gIRT;
using pdf_names::gIT;
using pdf_names::gM;
using pdf_names::gOpen;
using pdf_names::gP;
using pdf_names::gParent;
using pdf_names::gPopup;
using pdf_names::gQ;
using pdf_names::gR;
using pdf_names::gRD;
using pdf_names::gRect;
using pdf_names::gRotate;
using pdf_names::gRT;
using pdf_names::gS;
// "S" is the style key, and as its value it means solid, or no effect in "BE".
inline CachedAtom& gSolid = pdf_names::gS;
using pdf_names::gSubj;
using pdf_names::gSubtype;
using pdf_names::gT;
using pdf_names::gType;
using pdf_names::gW;

}  // namespace vidadi::annot_keys
