#pragma once
// The text of one page as the viewer selects it: characters with their
// boxes, in reading order, read once from Poppler's words. Positions are
// places between characters, 0 to size().

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "host/render/page_geometry.h"
#include "verd_types.h"

namespace verdant::textselect {

/// One character: its box on the upright page (1 pixel a point, y down from
/// the top left of the page unturned by its /Rotate) and what follows it.
/// Lines may run any way: set vertically, upside down or at an angle.
struct TextGlyph {
  QString text;
  QRectF shown;
  QRectF along;  // the box in its line's frame, where the line runs across
  bool spaceAfter = false;
  bool lineEnd = false;  // the last of its line
  int line = 0;
};

/// A quadrilateral in page space: upper left, upper right, lower left and
/// lower right as the text reads.
using PageQuad = std::array<QPointF, 4>;

class PageText {
 public:
  /// Reads the page's words; raises naming the page when Poppler cannot
  /// read it. A page without text has no glyphs.
  static std::shared_ptr<const PageText> Read(PDDoc doc, int page, const PageBox& box);
  PageText(const PageBox& box, std::vector<TextGlyph> glyphs);

  int size() const { return static_cast<int>(glyphs_.size()); }
  const TextGlyph& at(int index) const { return glyphs_[static_cast<std::size_t>(index)]; }

  /// The position nearest to a page point: on the nearest line, before or
  /// after the character under it. -1 on a page without text.
  int PositionAt(QPointF pagePoint) const;
  /// The character nearest a page point on its nearest line; -1 when none.
  int GlyphNear(QPointF pagePoint) const;
  /// Whether a page point lies on a line of text (within `slop` points).
  bool OnText(QPointF pagePoint, double slop) const;
  /// The word (a run of one kind of character: letters, ideographs, kana)
  /// or the line around the character at an index, as [from, to).
  std::pair<int, int> WordAround(int index) const;
  std::pair<int, int> LineAround(int index) const;

  /// The characters [from, to) with spaces and line breaks ("\n") between.
  QString Text(int from, int to) const;
  /// One quad per line of [from, to).
  std::vector<PageQuad> Quads(int from, int to) const;
  /// The insertion line at a position, top then bottom, in page space.
  std::pair<QPointF, QPointF> CaretLine(int position) const;
  /// The characters whose centres lie in a rectangle of page space.
  QString TextInRect(const QRectF& pageRect) const;

 private:
  QPointF ToPage(QPointF shown) const;
  QPointF ToShown(QPointF page) const;
  /// A shown point in the frame of a line, and back.
  QPointF Along(int line, QPointF shown) const;
  QPointF Shown(int line, QPointF along) const;
  int NearestLine(QPointF shown) const;

  Affine toShown_;
  Affine fromShown_;
  std::vector<TextGlyph> glyphs_;
  std::vector<QTransform> turns_;  // each line's frame from the shown page
  std::vector<QRectF> lines_;      // each line's extent in its frame
};

/// How far a line of characters turns from running left to right, in
/// degrees clockwise on the shown page: from its first character's centre
/// to its last one's. Nearly square angles are taken as square, and a level
/// line running leftwards as right-to-left text (0).
double LineTurn(QPointF first, QPointF last);

}  // namespace verdant::textselect
