#include "host/print/print_job.h"

#include <poppler-qt6.h>
#include <qpdf/QPDFObjectHandle.hh>

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "host/document/annots/annot_handler_chain.h"
#include "host/document/annots/annot_ops.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/object_refs.h"
#include "host/print/print_placement.h"
#include "host/render/document_bytes.h"
#include "host/render/form_pictures.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

constexpr std::uint32_t kFlagHidden = 2;
constexpr std::uint32_t kFlagPrint = 4;
constexpr double kPointsPerInch = 72;
// Sharp on paper, and a letter page stays below 40 MB of pixels.
constexpr double kMostDotsPerInch = 300;

PageBox BoxOf(const FixedRect& r) {
  return PageBox{r.left.ToDouble(), r.bottom.ToDouble(), r.right.ToDouble(), r.top.ToDouble()};
}

class StPage {
 public:
  StPage(PDDoc doc, int number) : page_(pdmodel::AcquirePage(doc, number)) {}
  ~StPage() { pdmodel::ReleasePage(page_); }
  StPage(const StPage&) = delete;
  StPage& operator=(const StPage&) = delete;
  PDPage get() const { return page_; }

 private:
  PDPage page_;
};

/// The form an annotation prints with, when it prints.
std::optional<QPDFObjectHandle> PrintedForm(PDAnnot annot, bool popup) {
  const std::uint32_t flags = pdmodel::AnnotFlags(annot);
  if ((flags & kFlagHidden) != 0) return std::nullopt;
  if (!popup && (flags & kFlagPrint) == 0) return std::nullopt;
  if (!AnnotShouldPrint(annot)) return std::nullopt;
  const ZilObj form = AnnotAppearance(annot, kPDAppearancePrint, 0);
  if (IsNullHandle(form)) return std::nullopt;
  QPDFObjectHandle object = ResolveObject(form, "printing a comment").object;
  if (!object.isStream()) return std::nullopt;
  return object;
}

/// Draws the annotations that print over a page already on the sheet.
void PrintAnnots(QPainter& painter, PDPage page, const QTransform& pageToDevice) {
  const SXAtom popupType = InternAtom("Popup");
  const std::int32_t count = pdmodel::PageAnnotCount(page);
  for (std::int32_t index = 0; index < count; ++index) {
    const PDAnnot annot = pdmodel::PageAnnotAt(page, index);
    if (annot == nullptr) continue;
    const bool popup = pdmodel::AnnotSubtype(annot) == popupType;
    const std::optional<QPDFObjectHandle> form = PrintedForm(annot, popup);
    if (!form) continue;
    const std::optional<QRectF> bounds = FormBounds(*form);
    if (!bounds || bounds->isEmpty()) continue;
    QTransform toDevice = pageToDevice;
    if (!popup) {
      FixedRect rect{};
      pdmodel::GetAnnotRect(annot, &rect);
      const PageBox r = BoxOf(rect);
      toDevice = FitOnto(*bounds, QRectF(r.left, r.bottom, r.width(), r.height())) * pageToDevice;
    }
    const QRect target = toDevice.mapRect(*bounds).toAlignedRect();
    if (target.isEmpty()) continue;
    const QImage picture = RenderForm(
        *form, toDevice * QTransform::fromTranslate(-target.left(), -target.top()), target.size());
    if (!picture.isNull()) painter.drawImage(target.topLeft(), picture);
  }
}

}  // namespace

void PrintDocument(PDDoc doc, QPrinter& printer, PrintRange range) {
  const int pages = pdmodel::PageCount(doc);
  const int first = std::clamp(range.first, 0, std::max(pages - 1, 0));
  const int last = range.last < 0 ? pages - 1 : std::min(range.last, pages - 1);
  const std::unique_ptr<Poppler::Document> shown(
      Poppler::Document::loadFromData(SerializeDocument(doc)));
  if (!shown || shown->isLocked())
    RaiseError(kErrGeneral, "the document cannot be drawn for printing");
  shown->setRenderHint(Poppler::Document::Antialiasing);
  shown->setRenderHint(Poppler::Document::TextAntialiasing);
  shown->setRenderHint(Poppler::Document::HideAnnotations);
  QPainter painter;
  if (!painter.begin(&printer)) RaiseError(kErrGeneral, "the printer cannot be written");
  const QRectF sheet = printer.pageRect(QPrinter::DevicePixel);
  for (int number = first; number <= last; ++number) {
    if (number > first && !printer.newPage())
      RaiseError(kErrGeneral, "the printer took no page " + std::to_string(number + 1));
    const StPage page(doc, number);
    FixedRect cropBox{};
    pdmodel::GetCropBox(page.get(), &cropBox);
    const PageBox crop = BoxOf(cropBox);
    const int rotation = pdmodel::PageRotation(page.get());
    const bool turned = rotation % 180 != 0;
    const double shownWidth = turned ? crop.height() : crop.width();
    const double shownHeight = turned ? crop.width() : crop.height();
    if (shownWidth <= 0 || shownHeight <= 0) continue;
    // The page fills the sheet's printable area, centred, keeping its shape;
    // pictures are drawn at no more than kMostDotsPerInch and scaled up.
    const double deviceScale = std::min(sheet.width() / shownWidth, sheet.height() / shownHeight);
    const double scale = std::min(deviceScale, kMostDotsPerInch / kPointsPerInch);
    const double enlarge = deviceScale / scale;
    const QPointF origin((sheet.width() - shownWidth * deviceScale) / 2 / enlarge,
                         (sheet.height() - shownHeight * deviceScale) / 2 / enlarge);
    painter.save();
    painter.scale(enlarge, enlarge);
    const std::unique_ptr<Poppler::Page> picture(shown->page(number));
    if (picture) {
      const QImage image = picture->renderToImage(kPointsPerInch * scale, kPointsPerInch * scale);
      painter.drawImage(origin, image);
    }
    PrintAnnots(painter, page.get(), PageToDevice(crop, rotation, scale, origin));
    painter.restore();
  }
  painter.end();
}

}  // namespace verdant
