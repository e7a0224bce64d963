// The host's "PDFEditWrite" table.
#include "host/document/content/page_element_ops.h"
#include "host/tables/served_table.h"
#include "host/text/fonts/font_ops.h"
#include "pdfedit_write_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const PDFEditWriteTable kOperations = {
    .header = TableHeaderFor<PDFEditWriteTable>(),
    .NewPath = pdfedit::NewPath,
    .AddPathSegment = pdfedit::AddPathSegment,
    .SetPathPaint = pdfedit::SetPathPaint,
    .SetGState = pdfedit::SetGState,
    .ColorSpaceByName = pdfedit::ColorSpaceByName,
    .InsertElement = pdfedit::InsertElement,
    .RemoveElement = pdfedit::RemoveElement,
    .ContentToStreams = pdfedit::ContentToStreams,

    .CreateFontFromSysFont = &fonts::CreateFontFromSysFont,
    .CreateCIDFontFromSysFont = &fonts::CreateCIDFontFromSysFont,
    .FinishFont = &fonts::FinishFont,
    .FontFromObject = &fonts::FontFromObject,
    .CIDCreateFlags = &fonts::CIDCreateFlags,
    .CMapByName = &fonts::CMapByName,
    .ReleaseCMap = &fonts::ReleaseCMap,
    .SetFontCodeUnicodes = &fonts::SetFontCodeUnicodes,
};

}  // namespace

ServedTable<PDFEditWriteTable>& PDFEditWriteServed() {
  static ServedTable<PDFEditWriteTable> served{"PDFEditWrite", 0x80000, kOperations};
  return served;
}

}  // namespace verdant
