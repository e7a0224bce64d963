/*
 * Carries one print request from the default printer to the finished job. PrintDoc points a high
 * resolution printer at the preferred or the system's default printer, then offers it the
 * document's paper. With a dialog the user may change all of that before PrintDocument runs;
 * without one the default has to work. The steps run inside GuardHostOp, and the answer is false
 * only when the dialog is not accepted.
 */
#include "host/print/print_ops.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <string>

#include "host/print/print_defaults.h"
#include "host/print/print_job.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/prefs/pref_ops.h"
#include "host/runtime/text/host_text_ops.h"

namespace verdant::print_ops {

namespace {

constexpr const char* kOp = "VerdView.PrintDoc";

/// The "DefaultPrinterName" preference, or "".
QString DefaultPrinterName() {
  const SXText name = prefs::GetPrefText("Viewer", "DefaultPrinterName");
  if (name == nullptr) return {};
  const char16_t* units = host_texts::TextUnicode(name);
  const QString answer = units == nullptr ? QString() : QString::fromUtf16(units);
  // fromUtf16 has made its own copy of the units, so the answer outlives the text handle.
  host_texts::DestroyText(name);
  return answer;
}

// Takes "/tmp/Out.PDF" as a file, but "out.pdf", with no leading slash, as a printer's name.
bool NamesPdfFile(const QString& name) {
  return name.startsWith(QLatin1Char('/')) &&
         name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

/// Points the printer at the default printer; false when there is none.
bool UseDefaultPrinter(QPrinter& printer) {
  const QString name = DefaultPrinterName();
  if (NamesPdfFile(name)) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(name);
    return true;
  }
  if (!name.isEmpty()) {
    printer.setPrinterName(name);
    // Qt keeps the printer it had when it is given a name it does not know, so isValid alone could
    // answer for another printer. A preferred printer that is missing is not replaced by the
    // system's default.
    return printer.isValid() && printer.printerName() == name;
  }
  const QPrinterInfo system = QPrinterInfo::defaultPrinter();
  if (system.isNull()) return false;
  printer.setPrinterName(system.printerName());
  return printer.isValid();
}

}  // namespace

bool PrintDoc(PDDoc doc, bool showDialog) {
  return GuardHostOp(kOp, [&] {
    if (doc == nullptr) RaiseError(kErrBadParameter, std::string(kOp) + ": no document");
    // Printers draw through the window system: a batch run has none.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
      RaiseError(kErrGeneral, std::string(kOp) + ": printing needs the window (not a batch run)");
    QPrinter printer(QPrinter::HighResolution);
    const bool hasDefault = UseDefaultPrinter(printer);
    OfferDocumentPaper(doc, printer);
    if (showDialog) {
      QPrintDialog dialog(&printer, QApplication::activeWindow());
      dialog.setOption(QAbstractPrintDialog::PrintPageRange);
      OfferDocumentPages(doc, dialog);
      if (dialog.exec() != QDialog::Accepted) return false;
      PrintRange range;
      if (printer.printRange() == QPrinter::PageRange) {
        // Qt counts pages from 1 and PrintRange from 0: pages 2 to 5 become 1 to 4.
        range.first = printer.fromPage() - 1;
        range.last = printer.toPage() - 1;
      }
      PrintDocument(doc, printer, range);
      return true;
    }
    // Checked only here, since the dialog lets the user pick a printer when there is no default.
    if (!hasDefault)
      RaiseError(kErrGeneral, std::string(kOp) + ": there is no printer to print on");
    PrintDocument(doc, printer);
    return true;
  });
}

}  // namespace verdant::print_ops
