#pragma once
// VerdViewUserInterface's "text cursor". The viewer edits no page text, so
// there is never a text cursor; the operations say so.

#include "verd_view_ui_table.h"

namespace verdant::text_cursor {

VerdTextCursor TextCursorOfPageView(VXPageView pageView);
bool TextCursorIsSet(VerdTextCursor cursor);
void TextCursorPoint(VerdTextCursor cursor, double* outX, double* outY);

}  // namespace verdant::text_cursor
