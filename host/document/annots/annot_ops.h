/*
 * Declares the functions that create, list, read and change annotations, defined over several
 * sources. An annotation is created first and becomes part of a page only when added to its list.
 */
#pragma once
// The annotation operations of the "PDModel" table, as the host serves them.

#include <cstddef>
#include <cstdint>

#include "pdmodel_table.h"

namespace verdant::pdmodel {

PDAnnot CreateAnnot(PDPage page, SXAtom subtype, const FixedRect* rect);
PDAnnot CreateAnnotOnPage(PDPage page, SXAtom subtype, const FixedRect* rect, std::int32_t index);
// A negative index, or one past the end, appends. The annotation must be an indirect object of the
// page's document and on no list yet.
void AddAnnot(PDPage page, std::int32_t index, PDAnnot annot);
void RemoveAnnotAt(PDPage page, std::int32_t index);
std::int32_t PageAnnotCount(PDPage page);
PDAnnot PageAnnotAt(PDPage page, std::int32_t index);
// Answers -1 when the page does not list the annotation.
std::int32_t AnnotIndexOnPage(PDPage page, PDAnnot annot);

SXAtom AnnotSubtype(PDAnnot annot);
void GetAnnotRect(PDAnnot annot, FixedRect* outRect);
void SetAnnotRect(PDAnnot annot, const FixedRect* rect);
std::uint32_t AnnotFlags(PDAnnot annot);
void SetAnnotFlags(PDAnnot annot, std::uint32_t flags);
bool AnnotIsOpen(PDAnnot annot);
void SetAnnotOpen(PDAnnot annot, bool open);
void NotifyAnnotWillChange(PDAnnot annot, SXAtom key);
void NotifyAnnotDidChange(PDAnnot annot, SXAtom key, std::int32_t error);

void GetPageBox(PDPage page, FixedRect* outBox);
void GetCropBox(PDPage page, FixedRect* outBox);
std::int32_t PageRotation(PDPage page);

PDAnnot FindAnnotByName(PDDoc doc, std::int32_t pageNumber, const char* name, std::size_t length);
std::int32_t AnnotReplyCount(PDAnnot annot);
PDAnnot AnnotReplyAt(PDAnnot annot, std::int32_t index);

// Each Begin needs its own End; the last End writes the lists.
void BeginAnnotListBatch(PDDoc doc);
void EndAnnotListBatch(PDDoc doc);

}  // namespace verdant::pdmodel
