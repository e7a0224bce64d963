/*
 * Draws a row from left to right by asking the plug-in's panel record for each part, moving the
 * left edge of the remaining box past each mark, swatch or icon drawn. The answers go through
 * Asked, which turns an exception into a fallback, so one failing callback costs its own part and
 * not the whole row. sizeHint asks the same record for the height, and OnCheckMark repeats the
 * check mark's geometry for hit testing.
 */
#include "row_painter.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "host_errors.h"
#include "host_icons.h"
#include "panel_dock.h"
#include "tree_list_model.h"

namespace verdant {

namespace {

constexpr int kMargin = 4;
constexpr int kCheckSide = 14;
constexpr int kSwatchWidth = 5;
constexpr int kIconSide = 16;

/// Answers of the plug-in; a failure in one leaves the row blank there.
template <typename Answer, typename Ask>
Answer Asked(Answer fallback, Ask&& ask) {
  try {
    // The frame is opened inside the try, so it is closed again before the fallback is returned.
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

RowPainter::RowPainter(PanelDock& dock) : QStyledItemDelegate(&dock), dock_(dock) {}

bool RowPainter::OnCheckMark(const QRect& row, const QPoint& at) {
  // Reaches 2 pixels past the drawn mark: in a row starting at 0 it takes x from 4 to 19, while
  // the mark covers 4 to 17. The height is not tested, so y does not matter. Keep this in step
  // with paint.
  return at.x() >= row.left() + kMargin && at.x() < row.left() + kMargin + kCheckSide + 2;
}

void RowPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const {
  TreeNode* node = TreeListModel::NodeOf(index);
  if (node == nullptr) return;
  const VerdPanelRecord& record = dock_.record();
  const VerdPanel panel = dock_.handle();
  const VerdListItem item = PanelDock::ItemOf(node);
  QStyleOptionViewItem look = option;
  initStyleOption(&look, index);
  QStyle* style = look.widget != nullptr ? look.widget->style() : QApplication::style();
  // Only the item's background panel is left to the style; the text and icon are drawn by hand
  // below.
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &look, painter, look.widget);

  // The pen and font changed below must not leak into the next row, hence the save here and the
  // restore at the end.
  painter->save();
  // In a row starting at 0 the box begins at 4; a check mark moves its left edge to 22, a swatch
  // then to 31 and an icon to 51.
  QRect box = option.rect.adjusted(kMargin, 2, -kMargin, -2);
  painter->setPen(option.palette.color(QPalette::Mid));
  painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());

  // Below zero means no check mark and no space taken for one, 0 an empty mark, and above zero a
  // ticked one.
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
  // The colour counts only when the callback answers true, so a failed one leaves neither swatch
  // nor gap.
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
  QColor ink = option.state & QStyle::State_Selected
                   ? option.palette.color(QPalette::HighlightedText)
                   : option.palette.color(QPalette::Text);
  VerdItemColor textColor{};
  // A selected row keeps the palette's highlight ink, which goes with its background; the plug-in
  // is not even asked.
  if (!(option.state & QStyle::State_Selected) && record.GetItemTextColor != nullptr &&
      Asked(false, [&] { return record.GetItemTextColor(panel, item, &textColor); }))
    ink = ColorOf(textColor);
  painter->setPen(ink);
  // A null text becomes an empty string, so a failed answer leaves the line blank.
  const QString text = QString::fromUtf8(
      Asked<const char*>(nullptr, [&] { return record.GetItemText(panel, item); }));
  const QFontMetrics metrics(option.font);
  const int line = metrics.height();
  QFont bold = option.font;
  if (node->expanded && !node->children.empty()) bold.setBold(true);
  painter->setFont(bold);
  painter->drawText(QRect(box.left(), box.top(), box.width(), line),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    metrics.elidedText(text, Qt::ElideRight, box.width()));
  if (record.GetItemDetail != nullptr) {
    const char* detail =
        Asked<const char*>(nullptr, [&] { return record.GetItemDetail(panel, item); });
    // The detail wraps in the height left under the title: with a line of 15 pixels it starts 17
    // below the top of the box.
    if (detail != nullptr && *detail != 0) {
      painter->setFont(option.font);
      painter->drawText(
          QRect(box.left(), box.top() + line + 2, box.width(), box.height() - line - 2),
          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromUtf8(detail));
    }
  }
  painter->restore();
}

QSize RowPainter::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  TreeNode* node = TreeListModel::NodeOf(index);
  const int fallback = QFontMetrics(option.font).height() + 8;
  if (node == nullptr || dock_.record().GetItemHeight == nullptr) return {200, fallback};
  const std::int32_t height = Asked(
      0, [&] { return dock_.record().GetItemHeight(dock_.handle(), PanelDock::ItemOf(node)); });
  // A failed, zero or negative height gives way to one line of text plus 8 pixels.
  return {200, height > 0 ? height : fallback};
}

}  // namespace verdant
