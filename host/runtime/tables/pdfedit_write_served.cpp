// The host's "PDFEditWrite" table.
#include "host/runtime/tables/served_table.h"
#include "pdfedit_write_table.h"
// ==== includes: page content elements ====
#include "host/document/content/page_element_ops.h"
// ==== end includes: page content elements ====
// ==== includes: font resources ====
#include "host/text/fonts/font_ops.h"
// ==== end includes: font resources ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const PDFEditWriteTable kOperations = {
    .header = TableHeaderFor<PDFEditWriteTable>(),
    // ==== page content elements ====
    .NewPath = pdfedit::NewPath,
    .AddPathSegment = pdfedit::AddPathSegment,
    .SetPathPaint = pdfedit::SetPathPaint,
    .SetGState = pdfedit::SetGState,
    .ColorSpaceByName = pdfedit::ColorSpaceByName,
    .InsertElement = pdfedit::InsertElement,
    .RemoveElement = pdfedit::RemoveElement,
    .ContentToStreams = pdfedit::ContentToStreams,
    // ==== end page content elements ====

    // ==== font resources ====
    .CreateFontFromSysFont = &fonts::CreateFontFromSysFont,
    .CreateCIDFontFromSysFont = &fonts::CreateCIDFontFromSysFont,
    .FinishFont = &fonts::FinishFont,
    .FontFromObject = &fonts::FontFromObject,
    .CIDCreateFlags = &fonts::CIDCreateFlags,
    .CMapByName = &fonts::CMapByName,
    .ReleaseCMap = &fonts::ReleaseCMap,
    .SetFontCodeUnicodes = &fonts::SetFontCodeUnicodes,
    // ==== end font resources ====
};

}  // namespace

ServedTable<PDFEditWriteTable>& PDFEditWriteServed() {
  static ServedTable<PDFEditWriteTable> served{"PDFEditWrite", 0x80000, kOperations};
  return served;
}

}  // namespace verdant
