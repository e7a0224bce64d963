#pragma once
// What a pop-up note's title strip can show in the room it has: the author
// and the date, each whole or cut short with an ellipsis, never cut mid-glyph.

#include <QFontMetrics>
#include <QString>

namespace verdant::popup_notes {

struct NoteTitleTexts {
  QString author;  // as shown; the whole name is the label's tip
  QString date;    // empty when there is no room for it
};

/// Fits `author` and `date` into `width` pixels with `spacing` between them.
/// Both whole when they fit; a review's "Name <address>" that does not fit
/// gives way to the name alone; else the date stays whole and the author is cut
/// short, as long as a few letters of it still show; else the author alone,
/// cut short. Pure: called on every resize of the note, on the GUI thread.
NoteTitleTexts FitNoteTitle(const QString& author, const QString& date,
                            const QFontMetrics& authorFont, const QFontMetrics& dateFont, int width,
                            int spacing);

}  // namespace verdant::popup_notes
