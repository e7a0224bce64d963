/*
 * Lays out and paints the editor's document with line breaks and baselines taken from the host's
 * text layout instead of Qt's. LayOutAll runs on every document change and places Qt's lines at
 * the computed positions; drawing, hit testing and sizes then read those lines. Line positions are
 * in document coordinates, not relative to their block, so the block layouts sit at (0, 0) and no
 * method adds a block offset.
 */
#include "host/comments/textedit/matched_layout.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "host/comments/textedit/edit_text.h"
#include "host/text/layout/layout/laid_text.h"

namespace verdant::text_edit {

namespace {

// Dots per metre of a 72 dpi device (72 / 0.0254 rounded).
constexpr int kPointsPerMetre = 2835;

double AlignedX(int alignment, double lineWidth, double areaWidth) {
  if (alignment == 1) return (areaWidth - lineWidth) / 2;
  if (alignment == 2) return areaWidth - lineWidth;
  return 0;
}

}  // namespace

MatchedLayout::MatchedLayout(QTextDocument* document, const EditStyles& styles,
                             LineGeometry geometry)
    : QAbstractTextDocumentLayout(document),
      styles_(styles),
      geometry_(geometry),
      device_(1, 1, QImage::Format_ARGB32_Premultiplied) {
  // The one-pixel image is there for its resolution: fonts set in points are measured at 72 dots
  // per inch, so a point is one unit of the layout.
  device_.setDotsPerMeterX(kPointsPerMetre);
  device_.setDotsPerMeterY(kPointsPerMetre);
  setPaintDevice(&device_);
}

void MatchedLayout::LayOutAll() {
  widest_ = 0;
  height_ = 0;
  // One baseline runs through all blocks, and it stays empty until the first line, which sits at
  // its own ascent whatever the line spacing.
  std::optional<double> baseline;
  double previousDescent = 0;
  double previousGap = 0;
  double lastDescent = 0;
  const double area = geometry_.areaWidth;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    text_layout::StyledText text;
    text.styles = styles_.layoutStyles();
    text.paragraphs.push_back(ParagraphOfBlock(block));
    const text_layout::LaidText laid = text_layout::LayOut(text, geometry_.wrapWidth);

    QTextLayout* layout = block.layout();
    layout->setPosition(QPointF(0, 0));
    layout->beginLayout();
    for (const text_layout::LaidLine& laidLine : laid.lines) {
      QTextLine line = layout->createLine();
      if (!line.isValid()) break;
      // Qt is told how many characters the line holds rather than a width, so it can't choose a
      // different break.
      line.setNumColumns(static_cast<int>(laidLine.end - laidLine.start));
      if (!baseline) {
        baseline = laidLine.ascent;
      } else {
        *baseline += geometry_.lineSpacing > 0 ? geometry_.lineSpacing
                                               : previousDescent + previousGap + laidLine.ascent;
      }
      previousDescent = laidLine.descent;
      previousGap = laidLine.gap;
      lastDescent = laidLine.descent;
      widest_ = std::max(widest_, laidLine.width);
      // Qt positions a line by its top, so Qt's own ascent is taken off to land on the computed
      // baseline.
      line.setPosition(
          QPointF(AlignedX(laidLine.alignment, laidLine.width, area), *baseline - line.ascent()));
    }
    layout->endLayout();
  }
  height_ = baseline ? *baseline + lastDescent : 0;
}

void MatchedLayout::SetLineSpacing(double spacing) {
  // A value that isn't above 0 brings back the distances from descent, gap and ascent.
  geometry_.lineSpacing = spacing;
  documentChanged(0, 0, 0);
  Q_EMIT update();
}

// The changed range is ignored and everything is laid out again, because each baseline builds on
// the one before and an edit can move all the lines below it.
void MatchedLayout::documentChanged(int, int, int) {
  LayOutAll();
  Q_EMIT documentSizeChanged(documentSize());
  Q_EMIT update();
}

QSizeF MatchedLayout::documentSize() const {
  // Never narrower than the text area, but a line longer than the area widens the document.
  return QSizeF(std::max(widest_, geometry_.areaWidth), height_);
}

QRectF MatchedLayout::frameBoundingRect(QTextFrame*) const {
  return QRectF(QPointF(0, 0), documentSize());
}

QRectF MatchedLayout::blockBoundingRect(const QTextBlock& block) const {
  const QTextLayout* layout = block.layout();
  if (layout == nullptr || layout->lineCount() == 0) return QRectF();
  QRectF rect;
  for (int i = 0; i < layout->lineCount(); ++i) {
    const QTextLine line = layout->lineAt(i);
    // Each line counts with the full document width, so the rectangle also covers the empty space
    // beside short or aligned lines.
    rect |= QRectF(0, line.y(), documentSize().width(), line.height());
  }
  return rect;
}

void MatchedLayout::draw(QPainter* painter, const PaintContext& context) {
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    QTextLayout* layout = block.layout();
    const int start = block.position();
    const int end = start + block.length();
    QList<QTextLayout::FormatRange> ranges;
    for (const Selection& selection : context.selections) {
      // Selections use document positions and format ranges use block positions. In a block at 10
      // with length 6, a selection from 12 to 20 is cut to 12-16 and becomes start 2, length 4.
      const int from = std::max(selection.cursor.selectionStart(), start);
      const int to = std::min(selection.cursor.selectionEnd(), end);
      if (from < to)
        ranges.append(QTextLayout::FormatRange{from - start, to - from, selection.format});
    }
    layout->draw(painter, QPointF(0, 0), ranges, context.clip);
    // A block's end is the next block's start, so the strict upper bound draws the caret once. A
    // position of -1, meaning no caret, matches no block.
    if (context.cursorPosition >= start && context.cursorPosition < end)
      layout->drawCursor(painter, QPointF(0, 0), context.cursorPosition - start, 1);
  }
}

// Picks the line nearest in height, the earlier one on a tie. For y 30 and lines at 0-12 and 14-26
// the distances are 18 and 4, so the second wins. An exact hit passes over lines that don't lie
// under the point and gives -1 when none does.
int MatchedLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const {
  int best = -1;
  double bestDistance = 0;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const double top = line.y();
      const double bottom = top + line.height();
      const double distance = point.y() < top      ? top - point.y()
                              : point.y() > bottom ? point.y() - bottom
                                                   : 0;
      if (best < 0 || distance < bestDistance) {
        if (accuracy == Qt::ExactHit && (distance > 0 || point.x() < line.x() ||
                                         point.x() > line.x() + line.naturalTextWidth()))
          continue;
        best = block.position() + line.xToCursor(point.x() - line.x());
        bestDistance = distance;
      }
    }
  }
  return best;
}

int MatchedLayout::lineCount() const {
  int count = 0;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
    count += block.layout()->lineCount();
  return count;
}

QString MatchedLayout::lineText(int index) const {
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    if (index < layout->lineCount()) {
      const QTextLine line = layout->lineAt(index);
      return block.text().mid(line.textStart(), line.textLength());
    }
    // The index counts from 0 over the whole document. With blocks of 2 and 3 lines, index 3
    // becomes 1, the second line of the second block; an index past the last line gives an empty
    // string.
    index -= layout->lineCount();
  }
  return QString();
}

}  // namespace verdant::text_edit
