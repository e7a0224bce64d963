#pragma once
// VerdViewUserInterface's "text cursor": a page view's place in its
// document's page text.

#include "verd_view_ui_table.h"

namespace verdant::text_cursor {

VerdTextCursor TextCursorOfPageView(VXPageView pageView);
bool TextCursorIsSet(VerdTextCursor cursor);
void TextCursorPoint(VerdTextCursor cursor, double* outX, double* outY);

}  // namespace verdant::text_cursor
