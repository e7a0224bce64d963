/*
 * Answers the text cursor operations for a viewer that has no such cursor: asking a page view for
 * one gives null, and using one raises an error. The page view's handle is still checked, so a
 * stale handle is not mistaken for a view without a cursor.
 */
#include "text_cursor_ops.h"

#include <string>

#include "host_errors.h"
#include "page_view_port.h"

namespace verdant::text_cursor {

namespace {

// Being noreturn lets the bool lambda in TextCursorIsSet end without a return.
[[noreturn]] void NoSuchCursor(const char* operation) {
  RaiseError(kErrBadParameter,
             std::string(operation) + ": there is no text cursor (this viewer edits no page text)");
}

}  // namespace

VerdTextCursor TextCursorOfPageView(VXPageView pageView) {
  return GuardHostOp("VerdViewUserInterface.TextCursorOfPageView", [&]() -> VerdTextCursor {
    PageViewPort::FromHandle(pageView, "VerdViewUserInterface.TextCursorOfPageView");
    return nullptr;
  });
}

bool TextCursorIsSet(VerdTextCursor) {
  return GuardHostOp("VerdViewUserInterface.TextCursorIsSet",
                     []() -> bool { NoSuchCursor("VerdViewUserInterface.TextCursorIsSet"); });
}

void TextCursorPoint(VerdTextCursor, double*, double*) {
  GuardHostOp("VerdViewUserInterface.TextCursorPoint",
              [] { NoSuchCursor("VerdViewUserInterface.TextCursorPoint"); });
}

}  // namespace verdant::text_cursor
