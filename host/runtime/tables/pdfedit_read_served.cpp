// The host's "PDFEditRead" table.
#include "host/runtime/tables/served_table.h"
#include "pdfedit_read_table.h"
// ==== includes: page content elements ====
#include "host/document/content/page_element_ops.h"
// ==== end includes: page content elements ====
// ==== includes: marked content ====
#include "host/document/structure/structure_ops.h"
// ==== end includes: marked content ====
// ==== includes: font resources ====
#include "host/text/fonts/font_ops.h"
// ==== end includes: font resources ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const PDFEditReadTable kOperations = {
    .header = TableHeaderFor<PDFEditReadTable>(),
    // ==== page content elements ====
    .ContentFromStreams = pdfedit::ContentFromStreams,
    .ElementAt = pdfedit::ElementAt,
    .ElementBBox = pdfedit::ElementBBox,
    .Release = pdfedit::Release,
    // ==== end page content elements ====
    // ==== marked content ====
    .AcquireElement = structure::AcquireElement,
    .AcquireStreamElement = structure::AcquireStreamElement,
    .ReleaseElement = structure::ReleaseElement,
    // ==== end marked content ====

    // ==== font resources ====
    .FontObject = &fonts::FontObject,
    .FontIsEmbedded = &fonts::FontIsEmbedded,
    .ReleaseFont = &fonts::ReleaseFont,
    // ==== end font resources ====
};

}  // namespace

ServedTable<PDFEditReadTable>& PDFEditReadServed() {
  static ServedTable<PDFEditReadTable> served{"PDFEditRead", 0x80001, kOperations};
  return served;
}

}  // namespace verdant
