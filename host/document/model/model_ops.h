/*
 * Declares free functions over document, page and annotation handles. A handle from AcquirePage
 * carries one reference, which the caller gives back with ReleasePage; AddPageRef takes a further
 * one that needs its own release.
 */
#pragma once
// The operations of the "PDModel" table's documents and pages, as the host
// serves them.

#include <cstdint>

#include "pdmodel_table.h"

namespace verdant::pdmodel {

PDDoc NewScratchDoc();
void CloseDoc(PDDoc doc);
ZilDoc ZilDocOfDoc(PDDoc doc);
PDDoc DocOfZilDoc(ZilDoc doc);
SXFile FileOfDoc(PDDoc doc);
std::uint32_t DocFlags(PDDoc doc);
void SetDocFlags(PDDoc doc, std::uint32_t flags);
void ClearDocFlags(PDDoc doc, std::uint32_t flags);

std::int32_t PageCount(PDDoc doc);
PDPage AcquirePage(PDDoc doc, std::int32_t number);
void AddPageRef(PDPage page);
void ReleasePage(PDPage page);
PDDoc DocOfPage(PDPage page);
std::int32_t PageNumberOfPage(PDPage page);
ZilObj PageObject(PDPage page);
// Answers -1, without raising, for a direct object or one whose low-level document has no owner.
std::int32_t PageNumberOfObject(ZilObj obj);

PDAnnot AnnotFromObject(ZilObj dict);
ZilObj AnnotObject(PDAnnot annot);
bool AnnotIsValid(PDAnnot annot);
bool VidadiEqual(PDAnnot a, PDAnnot b);

}  // namespace verdant::pdmodel
