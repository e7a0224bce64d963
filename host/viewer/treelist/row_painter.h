#pragma once
// Paints one row of a panel's tree list from what the plug-in answers for
// it, and measures it: a check mark, a colour swatch, the icon, the text and,
// while expanded, its second line.

#include <QStyledItemDelegate>

namespace verdant {

class PanelDock;
struct TreeNode;

class RowPainter : public QStyledItemDelegate {
 public:
  explicit RowPainter(PanelDock& dock);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  /// Whether a point of the row (view coordinates) lies on its check mark.
  static bool OnCheckMark(const QRect& row, const QPoint& at);

 private:
  /// The height of a text wrapped to a width.
  static int TitleHeight(const QFontMetrics& metrics, const QString& text, int width);
  /// What the row's title and text need at the list's width.
  int ContentHeight(const QStyleOptionViewItem& option, TreeNode* node) const;

  PanelDock& dock_;
};

}  // namespace verdant
