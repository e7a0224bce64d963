/*
 * Lets a page view's handle stand for a text cursor: the handle is recast to the cursor type and
 * back, so no record is made that a caller would have to free. No place is stored here. Each call
 * resolves the view again and asks its document's text, by way of the same insertion line that the
 * selection operations compute.
 */
#include "host/viewer/textselect/text_cursor_ops.h"

#include <string>

#include "host/records/page_view_port.h"
#include "host/runtime/core/host_errors.h"
#include "host/viewer/textselect/document_text.h"
#include "host/viewer/textselect/text_selection_ops.h"

namespace verdant::text_cursor {

namespace {

// A cursor is its page view: the view's document holds the place.
PageViewPort& ViewOf(VerdTextCursor cursor, const char* operation) {
  return PageViewPort::FromHandle(reinterpret_cast<VXPageView>(cursor), operation);
}

}  // namespace

VerdTextCursor TextCursorOfPageView(VXPageView pageView) {
  return GuardHostOp("VerdViewUserInterface.TextCursorOfPageView", [&]() -> VerdTextCursor {
    PageViewPort& view =
        PageViewPort::FromHandle(pageView, "VerdViewUserInterface.TextCursorOfPageView");
    const textselect::DocumentText* text = textselect::FindTextOf(view.viewerDoc());
    if (text == nullptr || !text->placed()) return nullptr;
    return reinterpret_cast<VerdTextCursor>(pageView);
  });
}

bool TextCursorIsSet(VerdTextCursor cursor) {
  return GuardHostOp("VerdViewUserInterface.TextCursorIsSet", [&] {
    PageViewPort& view = ViewOf(cursor, "VerdViewUserInterface.TextCursorIsSet");
    // With null outputs the call just answers whether there is an insertion line. Selected text
    // has none, so a cursor obtained while characters are selected reads as not set.
    return textselect::TextInsertionLine(view.viewerDoc(), nullptr, nullptr, nullptr);
  });
}

void TextCursorPoint(VerdTextCursor cursor, double* outX, double* outY) {
  GuardHostOp("VerdViewUserInterface.TextCursorPoint", [&] {
    PageViewPort& view = ViewOf(cursor, "VerdViewUserInterface.TextCursorPoint");
    std::int32_t page = 0;
    FixedPoint top;
    if (!textselect::TextInsertionLine(view.viewerDoc(), &page, &top, nullptr))
      RaiseError(kErrBadParameter,
                 "VerdViewUserInterface.TextCursorPoint: the text cursor stands nowhere");
    // The top end of the insertion line, converted from page to device coordinates on each call.
    const auto device = view.PageToDevicePoint(page, top.x.ToDouble(), top.y.ToDouble());
    if (outX != nullptr) *outX = device[0];
    if (outY != nullptr) *outY = device[1];
  });
}

}  // namespace verdant::text_cursor
