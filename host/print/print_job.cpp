#include "host/print/print_job.h"

#include <poppler-qt6.h>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDFWriter.hh>

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/document/model/model_document.h"
#include "host/document/model/model_ops.h"
#include "host/document/model/safe_file_write.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/security/doc_permissions.h"
#include "host/print/print_queue.h"
#include "host/print/printed_sheets.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

// Sharp on paper, and a letter sheet stays below 40 MB of pixels.
constexpr double kMostDotsPerInch = 300;
// What a document that allows printing in low quality only is printed at.
constexpr double kLowQualityDotsPerInch = 150;

SheetLayout LayoutOf(const QPrinter& printer) {
  const QPageLayout page = printer.pageLayout();
  const QRectF paper = page.fullRect(QPageLayout::Point);
  const QRectF area = page.paintRect(QPageLayout::Point);
  return SheetLayout{paper.size(), area.translated(-paper.topLeft())};
}

bool WritesPdfFile(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

void Configure(QPDFWriter& writer) {
  writer.setStreamDataMode(qpdf_s_compress);
  writer.setObjectStreamMode(qpdf_o_generate);
}

/// A PDF printer's file, written whole by qpdf: the text of the pages stays
/// text in their own fonts.
void WriteSheets(QPDF& sheets, const std::string& path) {
  WriteFileSafely(path, [&](Pipeline& into) {
    GuardHostOp("printing to " + path, [&] {
      QPDFWriter writer(sheets);
      writer.setOutputPipeline(&into);
      Configure(writer);
      writer.write();
    });
  });
}

std::string SheetsPdf(QPDF& sheets, const std::string& name) {
  QPDFWriter writer(sheets);
  writer.setOutputMemory();
  Configure(writer);
  GuardHostOp("printing " + name, [&] { writer.write(); });
  const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
  return {reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize()};
}

/// A printer the printing system does not know, and a document that
/// refuses copying or allows low quality only: each sheet as a picture. Poppler's painter backend
/// would keep shapes, but it misplaces transparency groups (highlights, note icons).
void PaintSheets(QPDF& sheets, QPrinter& printer, const std::string& name, double mostDpi) {
  const std::string pdf = SheetsPdf(sheets, name);
  const std::unique_ptr<Poppler::Document> shown(
      Poppler::Document::loadFromData(QByteArray(pdf.data(), static_cast<qsizetype>(pdf.size()))));
  if (!shown || shown->isLocked())
    RaiseError(kErrGeneral, "printing " + name + ": the pages cannot be drawn");
  shown->setRenderHint(Poppler::Document::Antialiasing);
  shown->setRenderHint(Poppler::Document::TextAntialiasing);
  // Each sheet is the paper: drawn from its corner, it lands where it was laid out.
  printer.setFullPage(true);
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  const double dpi = std::min<double>(printer.resolution(), mostDpi);
  QPainter painter;
  if (!painter.begin(&printer))
    RaiseError(kErrGeneral, "printing " + name + ": the printer cannot be written");
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int number = 0; number < shown->numPages(); ++number) {
    if (number > 0 && !printer.newPage())
      RaiseError(kErrGeneral,
                 "printing " + name + ": the printer took no sheet " + std::to_string(number + 1));
    const std::unique_ptr<Poppler::Page> sheet(shown->page(number));
    const QImage picture = sheet ? sheet->renderToImage(dpi, dpi) : QImage();
    if (picture.isNull())
      RaiseError(kErrGeneral,
                 "printing " + name + ": sheet " + std::to_string(number + 1) + " cannot be drawn");
    painter.drawImage(QRectF(QPointF(0, 0), paper.size()), picture);
  }
  painter.end();
}

}  // namespace

void PrintDocument(PDDoc doc, QPrinter& printer, PrintRange range) {
  LowLevelDocument& low = ModelDocumentOf(doc, "printing").low();
  if (pdmodel::CheckDocPermission(doc, kPDPermDocument, kPDPermPrint, 0) != kPDPermGranted)
    RaiseError(kErrGeneral, low.name() + ": the document does not allow printing");
  // A file may allow printing only in low quality: then pictures at that.
  const bool fullQuality =
      GuardHostOp("printing " + low.name(), [&] { return low.pdf().allowPrintHighRes(); });
  const int pages = pdmodel::PageCount(doc);
  if (pages <= 0) return;
  const int first = std::clamp(range.first, 0, pages - 1);
  const int last = range.last < 0 ? pages - 1 : std::min(range.last, pages - 1);
  // Copying the text out of a file is a right of its own: a document that
  // refuses it prints as pictures, to a file and to a printer alike.
  const bool asShapes = fullQuality && pdmodel::CheckDocPermission(
                                           doc, kPDPermDocument, kPDPermCopy, 0) == kPDPermGranted;
  const bool asFile = asShapes && WritesPdfFile(printer);
  const bool toQueue = asShapes && !asFile && IsPrintQueue(printer);
  // A printing system makes copies and orders pages itself; for a file the
  // sheets carry them.
  const bool ownCopies = asFile || (!toQueue && !printer.supportsMultipleCopies());
  const bool ownOrder = printer.outputFormat() == QPrinter::PdfFormat;
  const std::vector<int> order =
      SheetOrder(first, last, ownCopies ? printer.copyCount() : 1, printer.collateCopies(),
                 ownOrder && printer.pageOrder() == QPrinter::LastPageFirst);
  const std::unique_ptr<QPDF> sheets = MakePrintedSheets(doc, LayoutOf(printer), order);
  const std::string name =
      printer.docName().isEmpty() ? "the document" : printer.docName().toStdString();
  if (asFile)
    WriteSheets(*sheets, printer.outputFileName().toStdString());
  else if (toQueue)
    SendToPrintQueue(printer, SheetsPdf(*sheets, name), name);
  else
    PaintSheets(*sheets, printer, name, fullQuality ? kMostDotsPerInch : kLowQualityDotsPerInch);
}

}  // namespace verdant
