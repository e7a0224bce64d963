/*
 * Fills a zeroed notice and hands it to Notify, in one shape for a page's list and another for a
 * changed entry of an annotation.
 */
#include "host/document/annots/annot_notices.h"

#include "host/document/annots/annot_handle_access.h"
#include "host/runtime/core/notification_center.h"

namespace verdant {

void TellAnnotOnPage(VerdNotification number, PDPage page, PageTarget& target, PDAnnot annot,
                     std::int32_t index) {
  VerdNotice notice{};
  notice.number = number;
  notice.document = target.doc;
  notice.page = page;
  notice.annot = annot;
  notice.pageNumber = target.number;
  notice.annotIndex = index;
  Notify(notice);
}

void TellAnnotChange(VerdNotification number, PDDoc doc, PDAnnot annot, SXAtom key,
                     std::int32_t error) {
  VerdNotice notice{};
  notice.number = number;
  notice.document = doc;
  notice.annot = annot;
  notice.key = key;
  notice.error = error;
  // No page is named here; the zero left by initialisation would read as a page number.
  notice.pageNumber = -1;
  Notify(notice);
}

}  // namespace verdant
