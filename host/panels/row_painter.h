#pragma once
// Paints one row of a panel's tree list from what the plug-in answers for
// it, and measures it: a check mark, a colour swatch, the icon, the text and,
// while expanded, its second line.

#include <QStyledItemDelegate>
#include <QTextDocument>

#include <memory>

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
  /// A title in at most two lines of `width` (a line break between them):
  /// as it wraps, the second cut short with an ellipsis where more follows.
  static QString TitleInTwoLines(const QFont& font, const QString& text, int width);

 private:
  /// The height of a text wrapped to a width.
  static int TitleHeight(const QFontMetrics& metrics, const QString& text, int width);
  /// The row's second line as it is drawn: in the styles of the text the
  /// plug-in gives for it, else plain.
  std::unique_ptr<QTextDocument> DetailText(TreeNode* node, const QString& detail,
                                            const QFont& font, const QColor& ink,
                                            bool selected) const;
  /// The row's height, asked of the plug-in and measured.
  int MeasuredHeight(const QStyleOptionViewItem& option, TreeNode* node, int fallback) const;
  /// What the row's title and text need at the list's width; `titleExtra`
  /// (when given) learns what a wrapped title adds to one line.
  int ContentHeight(const QStyleOptionViewItem& option, TreeNode* node,
                    int* titleExtra = nullptr) const;

  PanelDock& dock_;
};

}  // namespace verdant
