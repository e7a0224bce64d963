/*
 * Creates text boxes and answers the operations the host asks of existing ones. A press goes
 * through HandleToolClick first, and only one that is left over reaches creator_, which calls back
 * with either a point or a dragged rectangle. A point is turned into a rectangle by ClickedBox, so
 * both ways end in CreateInRect, which fits the box to the page and passes it to CreateAndEdit for
 * typing.
 */
#include "handlers/freetext/vx_free_text.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "handlers/freetext/typing_operations.h"
#include "handlers/tools/creation_page.h"
#include "handlers/viewer/annot/annot_view_geometry.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "types/freetext/callout_editing.h"
#include "types/freetext/callout_placement.h"
#include "types/freetext/free_text_tool_style.h"

namespace vidadi {

namespace {

/// One line of the stored defaults' font, and their border's room.
double ClickedBoxDepth(PDDoc doc) {
  CAgg defaults;
  if (CPDAnnotFactory* factory = AnnotFactory())
    factory->GetDefaultProperties(pdf_names::gFreeText.Get(), pdf_names::gFreeText.Get(), defaults);
  defaults.AsAtomDict();
  // Stays 1 when the defaults hold no width.
  double border = 1;
  if (defaults.HasEntryByAtom(property_names::gWidth.Get())) {
    CAgg width(defaults.EntryByAtom(property_names::gWidth.Get()));
    width.ConvertTo(kAggDouble);
    border = width.AsDouble();
  }
  // BeginTextEdit insets the text by twice the border width on each side, so two sides take four
  // widths: a border of 1 adds 4 to the line, a border of 2 adds 8.
  return GetFontMetricsForProperties(doc, defaults).lineExtent + 2 * (2 * border);
}

}  // namespace

CVXFreeText::CVXFreeText()
    : CVXFreeTextHandlerBase(kVerdCursorTextBox),
      creator_(
          [this](const CreationPage& page, const DoublePoint& point) {
            CreateAtPoint(page, point);
          },
          [this](const CreationPage& page, const DoubleRect& rect) { CreateInRect(page, rect); }) {
  creator_.SetPreview([](CContentStreamWriter& writer, const DoubleRect& rect) {
    DrawDefaultFreeTextBox(writer, rect);
  });
  creator_.SetFinished([this] { EndOneShot(); });
  CVXAnnotTool::Register();
}

void CVXFreeText::GetTypeText(CPDAnnot&, CHostText& out) {
  out.LoadLocalizedString(IDS_ACCESS_LABEL_FREETEXT);
}

bool CVXFreeText::CanPerformOperation(PDAnnot annot, VXPageView pageView, std::int16_t operation,
                                      void* data) {
  return operation == kVerdAnnotOpRedraw || operation == kVerdAnnotOpOpen ||
         IsTypingOperation(operation) ||
         CVXAnnotAnnotHandler::CanPerformOperation(annot, pageView, operation, data);
}

bool CVXFreeText::PerformOperation(PDAnnot annot, VXPageView pageView, std::int16_t operation,
                                   void* data) {
  // The typing and open steps come on top of the shared handling: the base class runs in every
  // case and its answer is the one returned.
  RunTypingOperation(annot, pageView, operation);
  if (operation == kVerdAnnotOpOpen) {
    // An open operation brings no pointer position, so the caret is asked for at 0, 0.
    if (CPDAnnot* found = WrappedAnnot(annot)) EditAt(pageView, *found, 0, 0);
  }
  return CVXAnnotAnnotHandler::PerformOperation(annot, pageView, operation, data);
}

bool CVXFreeText::DoClick(const PagePointer& press) {
  bool create = false;
  // The press is used up if the call returns true or clears create; the return value has to be
  // tested too, since create can still be true then.
  if (HandleToolClick(press, create) || !create) return true;
  creator_.Begin(press);
  return true;
}

DoubleRect CVXFreeText::ClickedBox(const DoublePoint& p, double h, std::int32_t rotation) {
  const double l = kClickedBoxLength;
  // Brings any turn into 0 to 359, as % keeps the sign: -90 becomes 270 and 450 becomes 90. The
  // click stays the corner where the text starts. For a click at (100, 500) and a depth of 20, an
  // unturned page gives x 100 to 208 and y 480 to 500; a turn of 90 gives x 100 to 120 and y 500
  // to 608.
  switch (((rotation % 360) + 360) % 360) {
    case 90:
      return DoubleRect{p.y, p.x, p.x + h, p.y + l};  // bottom, left, right, top
    case 180:
      return DoubleRect{p.y, p.x - l, p.x, p.y + h};
    case 270:
      return DoubleRect{p.y - l, p.x - h, p.x, p.y};
    default:
      return DoubleRect{p.y - h, p.x, p.x + l, p.y};
  }
}

void CVXFreeText::CreateAtPoint(const CreationPage& page, const DoublePoint& point) {
  const VXDoc doc = gHost.verdView->DocOfPageView(page.pageView());
  const PDDoc model = gHost.verdView->PDDocOfDoc(doc);
  // Held here only to read the rotation; CreateInRect acquires the page for itself.
  ScopedPDPage held(gHost.pdModel->AcquirePage(model, page.page()));
  const std::int32_t rotation = gHost.pdModel->PageRotation(held.get());
  CreateInRect(page, ClickedBox(point, ClickedBoxDepth(model), rotation));
}

void CVXFreeText::CreateInRect(const CreationPage& page, const DoubleRect& rect) {
  const VXDoc doc = gHost.verdView->DocOfPageView(page.pageView());
  ScopedPDPage held(gHost.pdModel->AcquirePage(gHost.verdView->PDDocOfDoc(doc), page.page()));
  NewAnnot made(pdf_names::gFreeText.Get(), page.page());
  made.intent = pdf_names::gFreeText.Get();
  // The box moves onto the page where it sticks out, keeping its size.
  MakeRectPropertiesOnPage(held.get(), made.props, rect);
  // Read back from the properties because the box may have been moved; using rect here would undo
  // that.
  CAgg placed(made.props.EntryByAtom(property_names::gRect.Get()));
  CAgg rotate(made.props.EntryByAtom(property_names::gRotate.Get()));
  rotate.ConvertTo(kAggInt);
  CreateAndEdit(page.pageView(), made, placed.AsDoubleRect(), rotate.AsInt(), true);
}

}  // namespace vidadi
