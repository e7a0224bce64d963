// The window's File > Print: Qt's print dialog, then the document's pages
// with the comments that print (and their pop-ups where the commenting
// preferences ask for them).
#include <QPrintDialog>
#include <QPrinter>

#include "host/guard/event_guard.h"
#include "host/print/print_defaults.h"
#include "host/print/print_job.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"

namespace verdant {

void ViewerWindow::Print() {
  if (document_ == nullptr) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(document_->displayName());
  OfferDocumentPaper(document_->doc(), printer);
  QPrintDialog dialog(&printer, this);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange);
  OfferDocumentPages(document_->doc(), dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  PrintRange range;
  if (printer.printRange() == QPrinter::PageRange) {
    range.first = printer.fromPage() - 1;
    range.last = printer.toPage() - 1;
  }
  RunGuarded(this, "The document could not be printed",
             [&] { PrintDocument(document_->doc(), printer, range); });
}

}  // namespace verdant
