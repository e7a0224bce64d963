#include "host/panels/rich_row_text.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace verdant {

namespace {

// The size rich text is measured against, and how far a run's size may
// take the row's face.
constexpr double kUsualSize = 12;
constexpr double kSmallest = 0.75;
constexpr double kLargest = 1.5;
constexpr int kBoldFrom = 600;

bool IsLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

QTextCharFormat FormatOf(const rich_contents::RichSpanStyle& style, const QFont& font,
                         const QColor& ink, bool selected) {
  QTextCharFormat format;
  QFont face = font;
  if (style.fontWeight) face.setBold(*style.fontWeight >= kBoldFrom);
  face.setItalic(style.fontStyle == "italic" || style.fontStyle == "oblique");
  face.setUnderline(style.underline);
  face.setStrikeOut(style.strikethrough);
  if (style.textSize && *style.textSize > 0 && font.pointSizeF() > 0)
    face.setPointSizeF(font.pointSizeF() *
                       std::clamp(*style.textSize / kUsualSize, kSmallest, kLargest));
  format.setFont(face);
  QColor colour = ink;
  if (style.textColor && !selected) {
    const auto& rgb = *style.textColor;
    colour = QColor::fromRgbF(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]),
                              static_cast<float>(rgb[2]));
  }
  format.setForeground(colour);
  format.setVerticalAlignment(style.superscript ? QTextCharFormat::AlignSuperScript
                              : style.subscript ? QTextCharFormat::AlignSubScript
                                                : QTextCharFormat::AlignNormal);
  return format;
}

}  // namespace

std::unique_ptr<QTextDocument> RichRowText(const QString& line,
                                           const rich_contents::RichSpans& spans, const QFont& font,
                                           const QColor& ink, bool selected) {
  auto document = std::make_unique<QTextDocument>();
  document->setDefaultFont(font);
  document->setDocumentMargin(0);
  QTextCursor cursor(document.get());
  QTextCharFormat plain;
  plain.setFont(font);
  plain.setForeground(ink);
  // Walk the line and the runs together while they agree (a line end in
  // the one is a line end in the other).
  int at = 0;
  bool afterCR = false;
  for (const rich_contents::RichSpan& span : spans) {
    const QString text = QString::fromStdU16String(span.text);
    const QTextCharFormat format = FormatOf(span.style, font, ink, selected);
    QString run;
    bool agrees = true;
    for (const QChar c : text) {
      // A CR LF pair on either side is one line end.
      if (c == u'\n' && afterCR) {
        afterCR = false;
        continue;
      }
      afterCR = c == u'\r';
      if (at < line.size() && IsLineEnd(c) && IsLineEnd(line[at])) {
        if (!run.isEmpty()) cursor.insertText(run, format);
        run.clear();
        cursor.insertBlock();
        if (at + 1 < line.size() && line[at] == u'\r' && line[at + 1] == u'\n') ++at;
        ++at;
        continue;
      }
      if (at >= line.size() || line[at] != c) {
        agrees = false;
        break;
      }
      run.append(c);
      ++at;
    }
    if (!run.isEmpty()) cursor.insertText(run, format);
    if (!agrees) break;
  }
  // The rest of the line, as the list writes it.
  const QString rest = line.mid(at);
  const QStringList lines = rest.split(u'\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) cursor.insertBlock();
    QString part = lines[i];
    part.remove(u'\r');
    if (!part.isEmpty()) cursor.insertText(part, plain);
  }
  return document;
}

}  // namespace verdant
