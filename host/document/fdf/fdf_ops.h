#pragma once
// The "PDModel" operations that move comments between a document and an FDF
// document or another document (see the table for their contracts).

#include <cstdint>

#include "pdmodel_table.h"

namespace verdant::fdf {

ZilDoc ExportVidadiToFDF(PDDoc doc, const PDPageAnnotList* pages, std::int32_t pageCount,
                         PDExportAnnotFilter filter, void* clientData);
void ImportVidadiFromFDF(PDDoc doc, ZilDoc fdf, PDImportAnnotFilter filter, void* clientData,
                         PDImportResult* result);
void ImportVidadiFromDoc(PDDoc doc, PDDoc source, PDImportAnnotFilter filter, void* clientData,
                         PDImportResult* result);

}  // namespace verdant::fdf
