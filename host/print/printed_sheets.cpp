#include "host/print/printed_sheets.h"

#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <QTransform>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "host/document/annots/annot_handler_chain.h"
#include "host/document/annots/annot_ops.h"
#include "host/document/model/held_page.h"
#include "host/document/model/model_document.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/foreign_copy.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_refs.h"
#include "host/print/print_placement.h"
#include "host/render/form_pictures.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

constexpr std::uint32_t kFlagHidden = 2;
constexpr std::uint32_t kFlagPrint = 4;
constexpr std::uint32_t kFlagNoZoom = 8;
constexpr std::uint32_t kFlagNoRotate = 16;

PageBox BoxOf(const FixedRect& r) {
  return PageBox{r.left.ToDouble(), r.bottom.ToDouble(), r.right.ToDouble(), r.top.ToDouble()};
}

/// "a b c d e f cm" for a map of page space onto the sheet.
std::string Concat(const QTransform& m) {
  char text[200];
  std::snprintf(text, sizeof text, "%.6f %.6f %.6f %.6f %.4f %.4f cm\n", m.m11(), m.m12(), m.m21(),
                m.m22(), m.dx(), m.dy());
  return text;
}

QPDFObjectHandle RectArray(const PageBox& box) {
  return QPDFObjectHandle::newArray(
      std::vector{QPDFObjectHandle::newReal(box.left, 4), QPDFObjectHandle::newReal(box.bottom, 4),
                  QPDFObjectHandle::newReal(box.right, 4), QPDFObjectHandle::newReal(box.top, 4)});
}

/// The form an annotation prints with, when it prints: pop-ups only when
/// the handlers ask for them (they carry no print flag of their own).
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

/// The constant opacity a comment is drawn with, as on the screen.
double Opacity(PDAnnot annot) {
  QPDFObjectHandle ca =
      ResolveObject(pdmodel::AnnotObject(annot), "printing a comment").object.getKey("/CA");
  return ca.isNumber() ? std::clamp(ca.getNumericValue(), 0.0, 1.0) : 1.0;
}

/// Builds the sheet of one page: its content stream and resources.
class SheetMaker {
 public:
  SheetMaker(QPDF& out, ModelDocument& document, const SheetLayout& layout)
      : out_(out), document_(document), layout_(layout) {}

  QPDFObjectHandle Make(PDDoc doc, int number) {
    const HeldPage page(doc, number);
    FixedRect cropBox{};
    pdmodel::GetCropBox(page.get(), &cropBox);
    const PageBox crop = BoxOf(cropBox);
    const int rotation = pdmodel::PageRotation(page.get());
    const bool turned = rotation % 180 != 0;
    const double shownWidth = turned ? crop.height() : crop.width();
    const double shownHeight = turned ? crop.width() : crop.height();
    const QRectF& area = layout_.area;
    if (shownWidth > 0 && shownHeight > 0 && !area.isEmpty()) {
      // The page fills the area, centred, keeping its shape. Sheets have
      // y up from their bottom left; the placement is worked out y down.
      const double scale = std::min(area.width() / shownWidth, area.height() / shownHeight);
      const QPointF origin(area.left() + (area.width() - shownWidth * scale) / 2,
                           area.top() + (area.height() - shownHeight * scale) / 2);
      toSheet_ = PageToDevice(crop, rotation, scale, origin) *
                 QTransform(1, 0, 0, -1, 0, layout_.paper.height());
      scale_ = scale;
      // What shows of the page on the screen is its crop box.
      const QRectF shown =
          toSheet_.mapRect(QRectF(crop.left, crop.bottom, crop.width(), crop.height()));
      char clip[160];
      std::snprintf(clip, sizeof clip, "q\n%.4f %.4f %.4f %.4f re W n\n", shown.left(), shown.top(),
                    shown.width(), shown.height());
      content_ = clip;
      PlacePage(crop, number);
      PlaceAnnots(page.get());
      content_ += "Q\n";
    }
    QPDFObjectHandle sheet = QPDFObjectHandle::newDictionary();
    sheet.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    sheet.replaceKey("/MediaBox",
                     RectArray(PageBox{0, 0, layout_.paper.width(), layout_.paper.height()}));
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", forms_);
    if (states_.getKeys().size() > 0) resources.replaceKey("/ExtGState", states_);
    sheet.replaceKey("/Resources", resources);
    sheet.replaceKey("/Contents", QPDFObjectHandle::newStream(&out_, content_));
    return out_.makeIndirectObject(sheet);
  }

 private:
  /// The page's own content (without its comments) as a form in page space.
  void PlacePage(const PageBox& crop, int number) {
    QPDFPageObjectHelper source(document_.low().pdf().getObject(document_.PageAt(number)));
    Pl_Buffer bytes("page content");
    source.pipeContents(&bytes);
    bytes.finish();
    QPDFObjectHandle form = QPDFObjectHandle::newStream(&out_, bytes.getBufferSharedPointer());
    QPDFObjectHandle dict = form.getDict();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    dict.replaceKey("/BBox", RectArray(crop));
    QPDFObjectHandle resources = source.getAttribute("/Resources", false);
    dict.replaceKey("/Resources", resources.isDictionary() ? CopyIntoDocument(out_, resources)
                                                           : QPDFObjectHandle::newDictionary());
    // A page's transparency group keeps its blending when it becomes a form.
    QPDFObjectHandle group = source.getObjectHandle().getKey("/Group");
    if (group.isDictionary()) dict.replaceKey("/Group", CopyIntoDocument(out_, group));
    Draw(form, toSheet_, 1);
  }

  /// The appearances of the comments that print, over the page.
  void PlaceAnnots(PDPage page) {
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
      // A printed pop-up's form is made where it goes on the page; other
      // appearances are fitted onto their rectangle.
      QTransform toSheet = toSheet_;
      if (!popup) {
        FixedRect rect{};
        pdmodel::GetAnnotRect(annot, &rect);
        const PageBox r = BoxOf(rect);
        toSheet = FitOnto(*bounds, QRectF(r.left, r.bottom, r.width(), r.height())) *
                  HeldAtCorner(r, pdmodel::AnnotFlags(annot));
      }
      QPDFObjectHandle copy = CopyIntoDocument(out_, *form);
      QPDFObjectHandle dict = copy.getDict();
      if (!dict.hasKey("/Subtype")) dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
      Draw(copy, toSheet, Opacity(annot));
    }
  }

  /// Page space to the sheet for a comment: as the page, but one that keeps
  /// its size or its upright (on the screen too) is held at its upper left
  /// corner and printed at its own size or upright.
  QTransform HeldAtCorner(const PageBox& rect, std::uint32_t flags) const {
    if ((flags & (kFlagNoZoom | kFlagNoRotate)) == 0) return toSheet_;
    const QPointF corner(rect.left, rect.top);
    const QPointF anchor = toSheet_.map(corner);
    QTransform linear = (flags & kFlagNoRotate) != 0
                            ? QTransform()
                            : QTransform(toSheet_.m11() / scale_, toSheet_.m12() / scale_,
                                         toSheet_.m21() / scale_, toSheet_.m22() / scale_, 0, 0);
    const double size = (flags & kFlagNoZoom) != 0 ? 1 : scale_;
    return QTransform::fromTranslate(-corner.x(), -corner.y()) * linear *
           QTransform::fromScale(size, size) * QTransform::fromTranslate(anchor.x(), anchor.y());
  }

  /// Paints a form onto the sheet with `toSheet` and an opacity.
  void Draw(QPDFObjectHandle form, const QTransform& toSheet, double opacity) {
    const std::string name = "/F" + std::to_string(forms_.getKeys().size());
    forms_.replaceKey(name, form);
    content_ += "q\n";
    if (opacity < 1) {
      const std::string state = "/G" + std::to_string(states_.getKeys().size());
      QPDFObjectHandle alpha = QPDFObjectHandle::newDictionary();
      alpha.replaceKey("/Type", QPDFObjectHandle::newName("/ExtGState"));
      alpha.replaceKey("/CA", QPDFObjectHandle::newReal(opacity, 4));
      alpha.replaceKey("/ca", QPDFObjectHandle::newReal(opacity, 4));
      states_.replaceKey(state, alpha);
      content_ += state + " gs\n";
    }
    content_ += Concat(toSheet);
    content_ += name + " Do\nQ\n";
  }

  QPDF& out_;
  ModelDocument& document_;
  const SheetLayout& layout_;
  std::string content_;
  QTransform toSheet_;  // the page's space onto the sheet
  double scale_ = 1;
  QPDFObjectHandle forms_ = QPDFObjectHandle::newDictionary();
  QPDFObjectHandle states_ = QPDFObjectHandle::newDictionary();
};

}  // namespace

std::unique_ptr<QPDF> MakePrintedSheets(PDDoc doc, const SheetLayout& layout,
                                        const std::vector<int>& pages) {
  ModelDocument& document = ModelDocumentOf(doc, "printing");
  LowLevelDocument& low = document.low();
  return GuardHostOp("printing " + low.name(), [&] {
    auto out = std::make_unique<QPDF>();
    out->emptyPDF();
    QPDFObjectHandle root = low.pdf().getRoot();
    // Layers the document hides stay hidden on paper.
    if (root.hasKey("/OCProperties"))
      out->getRoot().replaceKey("/OCProperties",
                                CopyIntoDocument(*out, root.getKey("/OCProperties")));
    QPDFPageDocumentHelper sheets(*out);
    std::map<int, QPDFObjectHandle> made;  // a page printed again shares its sheet's objects
    for (const int number : pages) {
      auto found = made.find(number);
      if (found == made.end()) {
        SheetMaker maker(*out, document, layout);
        found = made.emplace(number, maker.Make(doc, number)).first;
        sheets.addPage(QPDFPageObjectHelper(found->second), false);
      } else {
        // A page object stands once in the page tree: a copy shares its
        // content and resources.
        QPDFObjectHandle again = out->makeIndirectObject(found->second.shallowCopy());
        sheets.addPage(QPDFPageObjectHelper(again), false);
      }
    }
    return out;
  });
}

std::vector<int> SheetOrder(int first, int last, int copies, bool collate, bool lastFirst) {
  std::vector<int> pages;
  if (last < first) return pages;
  copies = std::max(copies, 1);
  const int count = last - first + 1;
  const auto page = [&](int i) { return lastFirst ? last - i : first + i; };
  if (collate) {
    for (int copy = 0; copy < copies; ++copy)
      for (int i = 0; i < count; ++i) pages.push_back(page(i));
  } else {
    for (int i = 0; i < count; ++i)
      for (int copy = 0; copy < copies; ++copy) pages.push_back(page(i));
  }
  return pages;
}

}  // namespace verdant
