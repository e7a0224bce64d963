#pragma once
// The editor document's layout: each block is broken into lines by the
// host's text layout (the one that writes the saved appearance), with its
// line heights, so that the lines on the screen break where the saved
// text's lines do. Qt only shapes and draws the lines, and finds the caret.
// Units are points, y down from the text's top.

#include <QAbstractTextDocumentLayout>
#include <QImage>

#include <optional>

#include "host/comments/textedit/edit_styles.h"

namespace verdant::text_edit {

struct LineGeometry {
  std::optional<double> wrapWidth;  // points; none breaks only at line ends
  double areaWidth = 0;             // the text's area, which alignment uses
  double lineSpacing = 0;           // baseline to baseline; 0: the fonts'
};

class MatchedLayout : public QAbstractTextDocumentLayout {
 public:
  MatchedLayout(QTextDocument* document, const EditStyles& styles, LineGeometry geometry);

  void draw(QPainter* painter, const PaintContext& context) override;
  int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
  int pageCount() const override { return 1; }
  QSizeF documentSize() const override;
  QRectF frameBoundingRect(QTextFrame* frame) const override;
  QRectF blockBoundingRect(const QTextBlock& block) const override;

  /// The width of the widest line and the height of all lines.
  QSizeF textSize() const { return QSizeF(widest_, height_); }
  /// The number of lines, and the text of one (for tests and checks).
  int lineCount() const;
  QString lineText(int index) const;
  /// Lays out on the layout's own 72 dpi device again, after a text
  /// control gave it another.
  void UseOwnDevice() { setPaintDevice(&device_); }
  /// Lays the lines out again this far apart (0: the fonts' own).
  void SetLineSpacing(double spacing);

 protected:
  void documentChanged(int from, int charsRemoved, int charsAdded) override;

 private:
  void LayOutAll();

  const EditStyles& styles_;
  LineGeometry geometry_;
  QImage device_;  // 72 dots per inch: font points are layout units
  double widest_ = 0;
  double height_ = 0;
};

}  // namespace verdant::text_edit
