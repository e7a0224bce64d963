// The host's "PDFEditRead" table.
#include "host/document/content/page_element_ops.h"
#include "host/structure/structure_ops.h"
#include "host/tables/served_table.h"
#include "host/text/fonts/font_ops.h"
#include "pdfedit_read_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const PDFEditReadTable kOperations = {
    .header = TableHeaderFor<PDFEditReadTable>(),
    .ContentFromStreams = pdfedit::ContentFromStreams,
    .ElementAt = pdfedit::ElementAt,
    .ElementBBox = pdfedit::ElementBBox,
    .Release = pdfedit::Release,
    .AcquireElement = structure::AcquireElement,
    .AcquireStreamElement = structure::AcquireStreamElement,
    .ReleaseElement = structure::ReleaseElement,

    .FontObject = &fonts::FontObject,
    .FontIsEmbedded = &fonts::FontIsEmbedded,
    .ReleaseFont = &fonts::ReleaseFont,
};

}  // namespace

ServedTable<PDFEditReadTable>& PDFEditReadServed() {
  static ServedTable<PDFEditReadTable> served{"PDFEditRead", 0x80001, kOperations};
  return served;
}

}  // namespace verdant
