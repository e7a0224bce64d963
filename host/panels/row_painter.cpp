/*
 * Draws the rows of a panel's list and works out their heights, putting each question to the
 * plug-in through the callbacks of the panel record. paint lays a row out from the left, moving
 * one box's left edge past the check mark, colour swatch and icon, and gives what remains to the
 * title and the detail below it. sizeHint answers from the measure kept on the node, or has
 * MeasuredHeight weigh the plug-in's wish against what ContentHeight finds the row would fill.
 * ContentHeight repeats paint's width and line arithmetic without drawing, so a change to either
 * layout has to be made in both. DetailText serves both, so the detail is measured in the styles
 * it is drawn in.
 */
#include "host/panels/row_painter.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTreeView>

#include <algorithm>
#include <cmath>

#include "host/document/richtext/span_cabinets.h"
#include "host/icons/host_icons.h"
#include "host/panels/panel_dock.h"
#include "host/panels/rich_row_text.h"
#include "host/panels/tree_list_model.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

// The inset at both sides of a row and the space after each mark before the title. paint and
// ContentHeight both subtract these sizes.
constexpr int kMargin = 4;
constexpr int kCheckSide = 14;
constexpr int kSwatchWidth = 5;
constexpr int kIconSide = 16;
constexpr int kGap = 2;  // between the title and the text below it

/// Answers of the plug-in; a failure in one leaves the row blank there.
template <typename Answer, typename Ask>
Answer Asked(Answer fallback, Ask&& ask) {
  // Whatever is thrown stops here, so it can't unwind through Qt's painting or layout code.
  // Callers with a null fallback name Answer explicitly, since nullptr alone would not deduce the
  // pointer type.
  try {
    const StHostFrame frame;
    return ask();
  } catch (...) {
    return fallback;
  }
}

QColor ColorOf(const VerdItemColor& rgb) {
  return QColor::fromRgbF(static_cast<float>(rgb.red), static_cast<float>(rgb.green),
                          static_cast<float>(rgb.blue));
}

}  // namespace

// The dock is the QObject parent and so deletes the painter; dock_ therefore needs no null test.
RowPainter::RowPainter(PanelDock& dock) : QStyledItemDelegate(&dock), dock_(dock) {}

// Goes by the horizontal position alone and does not ask whether the row has a mark. With the
// row's left at 0 the hit range is x from 4 to 19: the margin, the 14 pixels of the mark and 2 to
// spare.
bool RowPainter::OnCheckMark(const QRect& row, const QPoint& at) {
  return at.x() >= row.left() + kMargin && at.x() < row.left() + kMargin + kCheckSide + 2;
}

void RowPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const {
  TreeNode* node = TreeListModel::NodeOf(index);
  if (node == nullptr) return;
  const VerdPanelRecord& record = dock_.record();
  const VerdPanel panel = dock_.handle();
  const VerdListItem item = PanelDock::ItemOf(node);
  // A copy, because initStyleOption fills in the index's own data; the style needs that for the
  // row's background and selection. The texts below are drawn by hand.
  QStyleOptionViewItem look = option;
  initStyleOption(&look, index);
  QStyle* style = look.widget != nullptr ? look.widget->style() : QApplication::style();
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &look, painter, look.widget);

  painter->save();
  QRect box = option.rect.adjusted(kMargin, 2, -kMargin, -2);
  painter->setPen(option.palette.color(QPalette::Mid));
  painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());

  // Negative means the row has no mark, 0 an empty one, above 0 a ticked one. A missing or failing
  // callback counts as negative, so the title moves left into the space.
  const std::int32_t check = record.GetItemCheck == nullptr
                                 ? -1
                                 : Asked(-1, [&] { return record.GetItemCheck(panel, item); });
  if (check >= 0) {
    QStyleOptionButton tick;
    tick.rect = QRect(box.left(), box.top() + 1, kCheckSide, kCheckSide);
    tick.state = QStyle::State_Enabled | (check > 0 ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &tick, painter, look.widget);
    box.setLeft(box.left() + kCheckSide + kMargin);
  }
  VerdItemColor swatch{};
  if (record.GetItemColor != nullptr &&
      Asked(false, [&] { return record.GetItemColor(panel, item, &swatch); })) {
    painter->fillRect(QRect(box.left(), box.top(), kSwatchWidth, box.height()), ColorOf(swatch));
    box.setLeft(box.left() + kSwatchWidth + kMargin);
  }
  const VerdIcon icon = record.GetItemIcon == nullptr ? nullptr : Asked<VerdIcon>(nullptr, [&] {
    return record.GetItemIcon(panel, item);
  });
  if (icon != nullptr) {
    IconOf(icon).paint(painter, QRect(box.left(), box.top(), kIconSide, kIconSide));
    box.setLeft(box.left() + kIconSide + kMargin);
  }
  // A selected row keeps the palette's highlight colour, and the plug-in isn't asked for its own.
  QColor ink = option.state & QStyle::State_Selected
                   ? option.palette.color(QPalette::HighlightedText)
                   : option.palette.color(QPalette::Text);
  VerdItemColor textColor{};
  if (!(option.state & QStyle::State_Selected) && record.GetItemTextColor != nullptr &&
      Asked(false, [&] { return record.GetItemTextColor(panel, item, &textColor); }))
    ink = ColorOf(textColor);
  painter->setPen(ink);
  // GetItemText is called without a null test, so a record has to supply it. A null answer becomes
  // an empty title.
  const QString text = QString::fromUtf8(
      Asked<const char*>(nullptr, [&] { return record.GetItemText(panel, item); }));
  const QFontMetrics metrics(option.font);
  const int line = metrics.height();
  QFont bold = option.font;
  if (node->expanded && !node->children.empty()) bold.setBold(true);
  painter->setFont(bold);
  // A title too long for the row (a reply's author and date beside a narrow
  // list) goes on to a second line rather than losing its end.
  const int wrapped = TitleHeight(QFontMetrics(bold), text, box.width());
  // With a line height of 16, a title that wraps to three lines measures 48 and is held to 32; the
  // difference is what sends it to TitleInTwoLines.
  const int titleHeight = std::min(wrapped, 2 * line);
  // Longer than two lines, it ends in an ellipsis, its first line whole.
  const QString title = wrapped > titleHeight ? TitleInTwoLines(bold, text, box.width()) : text;
  painter->drawText(QRect(box.left(), box.top(), box.width(), titleHeight),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, title);
  if (record.GetItemDetail != nullptr) {
    // The plug-in's text must outlast the call that returns it, but only until it is copied into a
    // QString, which happens before DetailText calls the plug-in again.
    const char* detail =
        Asked<const char*>(nullptr, [&] { return record.GetItemDetail(panel, item); });
    if (detail != nullptr && *detail != 0) {
      // In the styles of the comment's text where the plug-in gives them.
      const std::unique_ptr<QTextDocument> styled =
          DetailText(node, QString::fromUtf8(detail), option.font, ink,
                     (option.state & QStyle::State_Selected) != 0);
      const QRect area(box.left(), box.top() + titleHeight + kGap, box.width(),
                       box.height() - titleHeight - kGap);
      styled->setTextWidth(area.width());
      // drawContents paints from the document's own origin, so the painter moves there; the
      // restore at the end undoes it.
      painter->translate(area.topLeft());
      // Whole lines only: a collapsed row shows the text's first line, not
      // the top half of its second.
      const int spacing = std::max(1, metrics.lineSpacing());
      // The division drops the remainder: a height of 40 at a spacing of 16 shows 32. An area
      // lower than one line would give 0, so it counts as one line and the clip below cuts it to
      // the area.
      const int shown = std::max(spacing, area.height() / spacing * spacing);
      styled->drawContents(painter, QRect(0, 0, area.width(), std::min(shown, area.height())));
    }
  }
  painter->restore();
}

QSize RowPainter::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  TreeNode* node = TreeListModel::NodeOf(index);
  // What a row needs changes only with what it shows (the plug-in refreshes
  // it then), its expansion, the list's width and the text size.
  const int width = dock_.list()->viewport()->width();
  const unsigned generation = dock_.model().measureGeneration();
  if (node != nullptr) {
    // A height of 0 marks a node not yet measured. The font is part of the key because the scale
    // and the wrapping both follow from it.
    const TreeNode::Measure& measured = node->measured;
    if (measured.height > 0 && measured.width == width && measured.expanded == node->expanded &&
        measured.generation == generation && measured.font == option.font)
      return {200, measured.height};
  }
  const int fallback = QFontMetrics(option.font).height() + 8;
  if (node == nullptr || dock_.record().GetItemHeight == nullptr) return {200, fallback};
  const int height = MeasuredHeight(option, node, fallback);
  // The fallback is stored too when the plug-in gives no height, so it isn't asked again until the
  // key changes.
  node->measured = {height, width, option.font, node->expanded, generation};
  return {200, height};
}

int RowPainter::MeasuredHeight(const QStyleOptionViewItem& option, TreeNode* node,
                               int fallback) const {
  const QFontMetrics metrics(option.font);
  const std::int32_t asked = Asked(
      0, [&] { return dock_.record().GetItemHeight(dock_.handle(), PanelDock::ItemOf(node)); });
  if (asked <= 0) return fallback;
  // The plug-in's height is for the list's usual text size: it grows and
  // shrinks with the size chosen. A row is never taller than what it shows.
  const double scale =
      static_cast<double>(metrics.height()) / QFontMetrics(QApplication::font()).height();
  // It counts the title as one line: one that wraps adds its own lines.
  int titleExtra = 0;
  const int content = ContentHeight(option, node, &titleExtra);
  // Only the plug-in's figure is scaled; titleExtra is already in the current font. With font
  // heights of 24 here and 16 for the application, a wish of 40 becomes 60, and a second title
  // line adds 24 to make 84.
  const int height = static_cast<int>(asked * scale + 0.5) + titleExtra;
  // The fallback wins over both: if the content needs 70, that 84 is cut to 70, but a row never
  // falls below one line plus 8.
  return std::max(fallback, std::min(height, content));
}

// With no spans, whether from a missing callback, a null cabinet or a failed read, RichRowText
// writes the whole detail in the plain face.
std::unique_ptr<QTextDocument> RowPainter::DetailText(TreeNode* node, const QString& detail,
                                                      const QFont& font, const QColor& ink,
                                                      bool selected) const {
  const VerdPanelRecord& record = dock_.record();
  rich_contents::RichSpans spans;
  if (record.GetItemRichDetail != nullptr) {
    const SXCabinet cabinet = Asked<SXCabinet>(
        nullptr, [&] { return record.GetItemRichDetail(dock_.handle(), PanelDock::ItemOf(node)); });
    if (cabinet != nullptr) {
      // Spans that cannot be read leave the line plain.
      Asked(false, [&] {
        spans = rich_contents::SpansOfCabinet(cabinet, "a row's styled text");
        return true;
      });
      // The cabinet is this method's to destroy. A separate Asked makes sure that happens after a
      // failed read as well, and that a failure here doesn't cost the row its text.
      Asked(false, [&] {
        cabinet_ops::DestroyCabinet(cabinet);
        return true;
      });
    }
  }
  return RichRowText(detail, spans, font, ink, selected);
}

// Lays out just the first line to learn where it breaks, then joins the rest to it with a line
// feed, elided to the same width. The font must be the one the title is painted in, or the break
// would fall elsewhere. A title that fits on one line comes back unchanged.
QString RowPainter::TitleInTwoLines(const QFont& font, const QString& text, int width) {
  QTextLayout layout(text, font);
  QTextOption wrapping;
  wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(wrapping);
  layout.beginLayout();
  QTextLine first = layout.createLine();
  if (first.isValid()) first.setLineWidth(width);
  layout.endLayout();
  if (!first.isValid() || first.textLength() >= text.size()) return text;
  const QString rest = text.mid(first.textLength()).trimmed();
  return text.left(first.textLength()).trimmed() + QLatin1Char('\n') +
         QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
}

int RowPainter::TitleHeight(const QFontMetrics& metrics, const QString& text, int width) {
  // A deep row in a narrow list can have no width left; it counts as one line.
  if (width <= 0) return metrics.height();
  return metrics.boundingRect(QRect(0, 0, width, 1 << 16), Qt::TextWordWrap, text).height();
}

int RowPainter::ContentHeight(const QStyleOptionViewItem& option, TreeNode* node,
                              int* titleExtra) const {
  const VerdPanelRecord& record = dock_.record();
  const VerdPanel panel = dock_.handle();
  const VerdListItem item = PanelDock::ItemOf(node);
  // The width that paint gives the texts, from the list's width and the
  // row's depth in the tree.
  const QTreeView* list = dock_.list();
  // In a viewport of 300 with an indentation of 20, a decorated root and a Depth() of 1, this
  // leaves 300 - 8 - 40 = 252. A mark, swatch and icon then take 18, 9 and 20, leaving 205.
  int width = list->viewport()->width() - 2 * kMargin -
              list->indentation() * (node->Depth() + (list->rootIsDecorated() ? 1 : 0));
  if (record.GetItemCheck != nullptr &&
      Asked(-1, [&] { return record.GetItemCheck(panel, item); }) >= 0)
    width -= kCheckSide + kMargin;
  VerdItemColor swatch{};
  if (record.GetItemColor != nullptr &&
      Asked(false, [&] { return record.GetItemColor(panel, item, &swatch); }))
    width -= kSwatchWidth + kMargin;
  if (record.GetItemIcon != nullptr &&
      Asked<VerdIcon>(nullptr, [&] { return record.GetItemIcon(panel, item); }) != nullptr)
    width -= kIconSide + kMargin;
  QFont bold = option.font;
  bold.setBold(true);  // the wider of the title's two faces
  const QFontMetrics metrics(option.font);
  const QString title = QString::fromUtf8(
      Asked<const char*>(nullptr, [&] { return record.GetItemText(panel, item); }));
  const int titleHeight =
      std::min(TitleHeight(QFontMetrics(bold), title, width), 2 * metrics.height());
  // What the title needs beyond the one line the plug-in counted, at most one more line because of
  // the cap above.
  if (titleExtra != nullptr) *titleExtra = std::max(0, titleHeight - metrics.height());
  int height = 2 + titleHeight;
  const char* detail = record.GetItemDetail == nullptr ? nullptr : Asked<const char*>(nullptr, [&] {
    return record.GetItemDetail(panel, item);
  });
  if (detail != nullptr && *detail != 0) {
    // The colour has no bearing on the height, so any ink will do.
    const std::unique_ptr<QTextDocument> styled =
        DetailText(node, QString::fromUtf8(detail), option.font, Qt::black, false);
    // QTextDocument takes a width of -1 as no wrapping at all, so the width is kept positive.
    styled->setTextWidth(std::max(width, 1));
    height += kGap + static_cast<int>(std::ceil(styled->size().height()));
  }
  // Adds paint's lower inset and a little room under the text. A title of 16 and a detail of 30
  // give 2 + 16 + 2 + 30 + 4 = 54, which leaves the detail 32 in paint. The floor of 20 holds an
  // icon with its insets.
  return std::max(height + 2 + kGap, kIconSide + 4);
}

}  // namespace verdant
