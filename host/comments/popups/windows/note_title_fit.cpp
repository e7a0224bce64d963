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

/// A review signs "Full Name <address>": where that is too long, the name
/// alone says who wrote it (the whole signature is the label's tip).
QString NameOf(const QString& author) {
  const qsizetype open = author.lastIndexOf(QLatin1String(" <"));
  if (open <= 0 || !author.endsWith(QLatin1Char('>'))) return author;
  return author.left(open).trimmed();
}

}  // namespace

NoteTitleTexts FitNoteTitle(const QString& author, const QString& date,
                            const QFontMetrics& authorFont, const QFontMetrics& dateFont, int width,
                            int spacing) {
  width = std::max(width, 0);
  const int withDate = date.isEmpty() ? width : width - WidthOf(dateFont, date) - spacing;
  if (WidthOf(authorFont, author) <= withDate) return {author, date};
  if (const QString name = NameOf(author); name != author)
    return FitNoteTitle(name, date, authorFont, dateFont, width, spacing);
  if (author.isEmpty()) return {QString(), dateFont.elidedText(date, Qt::ElideRight, width)};
  const QString fewest = author.size() <= kLettersWorthShowing
                             ? author
                             : author.left(kLettersWorthShowing) + QChar(0x2026);
  if (!date.isEmpty() && WidthOf(authorFont, fewest) <= withDate)
    return {authorFont.elidedText(author, Qt::ElideRight, withDate), date};
  return {authorFont.elidedText(author, Qt::ElideRight, width), QString()};
}

}  // namespace verdant::popup_notes
