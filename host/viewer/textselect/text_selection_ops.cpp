/*
 * Carries out the operations on a document's text selection: starting, reading, clearing,
 * collapsing and growing it, and copying its text and quads to the caller's buffers. Most of them
 * go through Existing, which finds the text without creating it, so a document with no text yet
 * reads as having no selection. The selection itself lives in the DocumentText that the pointer
 * gesture also changes, and operations that change it here repaint through the viewer front.
 */
#include "host/viewer/textselect/text_selection_ops.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

#include "host/records/viewer_front.h"
#include "host/runtime/core/host_errors.h"
#include "host/viewer/textselect/text_gesture.h"

namespace verdant::textselect {

// Returns the full UTF-8 length without the terminator, whatever was copied. "abcde" with a
// capacity of 4 writes "abc" and a terminator and returns 5, so a result not below the capacity
// means the text was cut. A null buffer or zero capacity only measures, and a full copy needs the
// result plus 1.
std::size_t CopyOut(const QString& text, char* out, std::size_t capacity) {
  const QByteArray bytes = text.toUtf8();
  const auto length = static_cast<std::size_t>(bytes.size());
  if (out != nullptr && capacity > 0) {
    const std::size_t shown = std::min(length, capacity - 1);
    std::memcpy(out, bytes.constData(), shown);
    out[shown] = '\0';
  }
  return length;
}

namespace {

FixedPoint ToFixed(QPointF point) {
  return {Fixed::FromDouble(point.x()), Fixed::FromDouble(point.y())};
}

/// The text of an open viewer document; null when it has none yet.
DocumentText* Existing(VXDoc doc) {
  const ViewerFront* front = CurrentViewerFront();
  // The text is looked up only for a document that has a page view in the current front.
  if (doc == nullptr || front == nullptr || front->PageViewOf(doc) == nullptr) return nullptr;
  return FindTextOf(doc);
}

}  // namespace

bool StartTextSelectionAt(VXPageView pageView, double x, double y, std::int32_t clicks,
                          bool extend) {
  return GuardHostOp("VerdView.StartTextSelectionAt",
                     [&] { return TrackTextSelection(pageView, x, y, clicks, extend); });
}

bool HasSelectedText(VXDoc doc) {
  const DocumentText* text = Existing(doc);
  return text != nullptr && !text->empty();
}

bool TextSelectionPages(VXDoc doc, std::int32_t* outFirst, std::int32_t* outLast) {
  return GuardHostOp("VerdView.TextSelectionPages", [&] {
    DocumentText* text = Existing(doc);
    // Without selected characters the outputs keep the values the caller gave them.
    if (text == nullptr || text->empty()) return false;
    if (outFirst != nullptr) *outFirst = text->start().page;
    if (outLast != nullptr) *outLast = text->end().page;
    return true;
  });
}

std::int32_t TextSelectionQuads(VXDoc doc, std::int32_t page, FixedQuad* outQuads,
                                std::int32_t capacity) {
  return GuardHostOp("VerdView.TextSelectionQuads", [&]() -> std::int32_t {
    DocumentText* text = Existing(doc);
    if (text == nullptr) return 0;
    const std::vector<PageQuad> quads = text->Quads(page);
    const auto count = static_cast<std::int32_t>(quads.size());
    // Writes at most `capacity` quads but returns how many there are, so a call with a null array
    // gives the size to allocate.
    for (std::int32_t i = 0; outQuads != nullptr && i < std::min(count, capacity); ++i) {
      const PageQuad& quad = quads[static_cast<std::size_t>(i)];
      outQuads[i] = {ToFixed(quad[0]), ToFixed(quad[1]), ToFixed(quad[2]), ToFixed(quad[3])};
    }
    return count;
  });
}

std::size_t TextSelectionText(VXDoc doc, std::int32_t page, char* outText, std::size_t capacity) {
  return GuardHostOp("VerdView.TextSelectionText", [&] {
    DocumentText* text = Existing(doc);
    return CopyOut(text != nullptr ? text->Text(page) : QString(), outText, capacity);
  });
}

void ClearTextSelection(VXDoc doc) {
  GuardHostOp("VerdView.ClearTextSelection", [&] {
    if (DocumentText* text = Existing(doc)) text->Clear();
    // The repaint is asked for even when the document had no text to clear.
    if (ViewerFront* front = CurrentViewerFront()) front->RepaintAll();
  });
}

void CollapseTextSelection(VXDoc doc, bool toEnd) {
  GuardHostOp("VerdView.CollapseTextSelection", [&] {
    if (DocumentText* text = Existing(doc)) text->Collapse(toEnd);
    if (ViewerFront* front = CurrentViewerFront()) front->RepaintAll();
  });
}

bool TextInsertionLine(VXDoc doc, std::int32_t* outPage, FixedPoint* outTop, FixedPoint* outFoot) {
  return GuardHostOp("VerdView.TextInsertionLine", [&] {
    DocumentText* text = Existing(doc);
    // An insertion line exists only where a place is set and nothing is selected; once characters
    // are selected, this answers false.
    if (text == nullptr || !text->placed() || !text->empty()) return false;
    const TextPosition at = text->focus();
    const PageText& page = text->Page(at.page);
    if (page.size() == 0) return false;
    const auto [top, foot] = page.CaretLine(at.index);
    if (outPage != nullptr) *outPage = at.page;
    if (outTop != nullptr) *outTop = ToFixed(top);
    if (outFoot != nullptr) *outFoot = ToFixed(foot);
    return true;
  });
}

bool SelectNextToInsertionPoint(VXDoc doc, bool forward, bool word) {
  return GuardHostOp("VerdView.SelectNextToInsertionPoint", [&] {
    DocumentText* text = Existing(doc);
    if (text == nullptr || !text->placed() || !text->empty()) return false;
    const TextPosition at = text->focus();
    const PageText& page = text->Page(at.page);
    // An insertion point stands between two characters: at 5, forward takes character 5 and
    // backward character 4. Backward from 0 gives -1 and forward from the page's end gives its
    // size, and both answer false, so the step does not cross to another page.
    const int glyph = forward ? at.index : at.index - 1;
    if (glyph < 0 || glyph >= page.size()) return false;
    auto [from, to] = std::pair{glyph, glyph + 1};
    if (word) {
      // From the insertion point to the far end of the word next to it.
      const auto around = page.WordAround(glyph);
      if (forward)
        to = around.second;
      else
        from = around.first;
    }
    // Backward places the far end first and the insertion point second, so the focus stays where
    // the insertion point was.
    text->Place({at.page, forward ? at.index : from}, {at.page, forward ? to : at.index});
    if (ViewerFront* front = CurrentViewerFront()) front->RepaintAll();
    return true;
  });
}

std::size_t PageTextInRect(PDDoc doc, std::int32_t page, const FixedRect* rect, char* outText,
                           std::size_t capacity) {
  return GuardHostOp("VerdView.PageTextInRect", [&] {
    if (rect == nullptr) RaiseError(kErrBadParameter, "VerdView.PageTextInRect: no rectangle");
    // A document shown in a window shares the text its selections read.
    ViewerFront* front = CurrentViewerFront();
    const VXDoc shown = front != nullptr ? front->DocOfPDDoc(doc) : nullptr;
    // Declared outside the branch because `text` points into it until the copy at the end is made.
    std::unique_ptr<DocumentText> own;
    DocumentText* text = nullptr;
    if (shown != nullptr) {
      text = &TextOf(shown, doc);
    } else {
      own = std::make_unique<DocumentText>(doc);
      text = own.get();
    }
    // QRectF takes its first point as the top left, so a rectangle whose top is the larger number,
    // say 700 over 680, would have a height of -20. normalized() swaps the edges, which gives 680
    // to 700.
    const QRectF area = QRectF(QPointF(rect->left.ToDouble(), rect->top.ToDouble()),
                               QPointF(rect->right.ToDouble(), rect->bottom.ToDouble()))
                            .normalized();
    return CopyOut(text->Page(page).TextInRect(area), outText, capacity);
  });
}

}  // namespace verdant::textselect
