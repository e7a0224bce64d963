#include "host/comments/popups/windows/note_title_fit.h"

#include <algorithm>

namespace verdant::popup_notes {

namespace {

/// Fewer letters than this of the author's name say nothing: the date gives
/// way to them first.
constexpr int kLettersWorthShowing = 4;

int WidthOf(const QFontMetrics& font, const QString& text) {
  return text.isEmpty() ? 0 : font.horizontalAdvance(text);
}

}  // namespace

NoteTitleTexts FitNoteTitle(const QString& author, const QString& date,
                            const QFontMetrics& authorFont, const QFontMetrics& dateFont, int width,
                            int spacing) {
  width = std::max(width, 0);
  const int withDate = date.isEmpty() ? width : width - WidthOf(dateFont, date) - spacing;
  if (WidthOf(authorFont, author) <= withDate) return {author, date};
  if (author.isEmpty()) return {QString(), dateFont.elidedText(date, Qt::ElideRight, width)};
  const QString fewest = author.size() <= kLettersWorthShowing
                             ? author
                             : author.left(kLettersWorthShowing) + QChar(0x2026);
  if (!date.isEmpty() && WidthOf(authorFont, fewest) <= withDate)
    return {authorFont.elidedText(author, Qt::ElideRight, withDate), date};
  return {authorFont.elidedText(author, Qt::ElideRight, width), QString()};
}

}  // namespace verdant::popup_notes
