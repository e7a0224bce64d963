/*
 * Turns Poppler's words for one page into glyphs with boxes and answers selection questions about
 * them. Read strips the annotations, parses the page and numbers the lines; the constructor moves
 * each box to the unturned page and gives each line a frame in which it runs left to right.
 * Queries by point map it to the shown page and then into a line's frame, where plain comparisons
 * of left, right, top and bottom work even for slanted or vertical text. Carets and quads go back
 * the same way. The queries change nothing.
 */
#include "host/render/page_text.h"

#include <poppler/qt6/poppler-qt6.h>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "host/render/document_bytes.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::textselect {

namespace {

/// Kinds of characters a word does not mix: a double click on Japanese
/// text (no spaces) takes the run of kanji, of hiragana or of katakana.
enum class CharKind { kSpace, kMark, kIdeograph, kHiragana, kKatakana, kWord };

CharKind KindOf(const QString& text) {
  if (text.isEmpty()) return CharKind::kSpace;
  const char32_t code = text.toUcs4().value(0);
  if (QChar::isSpace(code)) return CharKind::kSpace;
  // Kana and ideographs are tested before letters because Unicode counts most of them as letters
  // too; tested later they would fall into kWord, and a double click would take the whole mixed
  // run.
  if (code >= 0x3040 && code <= 0x309F) return CharKind::kHiragana;
  if ((code >= 0x30A0 && code <= 0x30FF) || (code >= 0xFF66 && code <= 0xFF9F))
    return CharKind::kKatakana;
  if ((code >= 0x4E00 && code <= 0x9FFF) || (code >= 0x3400 && code <= 0x4DBF) ||
      (code >= 0xF900 && code <= 0xFAFF) || code >= 0x20000 || code == 0x3005)
    return CharKind::kIdeograph;
  if (QChar::isLetterOrNumber(code) || code == '_' ||
      QChar::category(code) == QChar::Mark_NonSpacing)
    return CharKind::kWord;
  return CharKind::kMark;
}

/// The characters of one word with their boxes; a surrogate pair is one.
void AppendWord(const Poppler::TextBox& word, int line, std::vector<TextGlyph>& out) {
  const QString text = word.text();
  for (qsizetype i = 0; i < text.size(); ++i) {
    TextGlyph glyph;
    glyph.line = line;
    glyph.shown = word.charBoundingBox(static_cast<int>(i));
    glyph.text = text.mid(i, 1);
    // A high surrogate takes the next unit along and i steps past it, so the pair makes one glyph,
    // with the box asked for at its first half.
    if (text.at(i).isHighSurrogate() && i + 1 < text.size()) glyph.text = text.mid(i++, 2);
    // Some fonts give a character no box: it shares its word's.
    if (glyph.shown.isEmpty()) glyph.shown = word.boundingBox();
    out.push_back(glyph);
  }
  // The space belongs to the word as a whole, so only its last glyph carries it. Read skips empty
  // words, so that glyph is one of this word's.
  if (!out.empty()) out.back().spaceAfter = word.hasSpaceAfter();
}

/// The page of a one-page document without its annotations: comments'
/// appearances are no text of the page.
QByteArray WithoutAnnotations(const QByteArray& bytes) {
  QPDF pdf;
  pdf.setSuppressWarnings(true);
  // QPDF reads from this memory without copying it, so bytes must outlive pdf.
  pdf.processMemoryFile("page", bytes.constData(), static_cast<std::size_t>(bytes.size()));
  for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages())
    page.getObjectHandle().removeKey("/Annots");
  QPDFWriter writer(pdf);
  writer.setOutputMemory();
  writer.write();
  const std::shared_ptr<Buffer> written(writer.getBufferSharedPointer());
  return QByteArray(reinterpret_cast<const char*>(written->getBuffer()),
                    static_cast<qsizetype>(written->getSize()));
}

// A line within this many degrees of square is square: glyph boxes of
// level text are not all at one height.
constexpr double kSquareSlack = 5;

double Distance(double value, double low, double high) {
  if (value < low) return low - value;
  if (value > high) return value - high;
  return 0;
}

}  // namespace

double LineTurn(QPointF first, QPointF last) {
  const QPointF run = last - first;
  if (run.manhattanLength() <= 0) return 0;
  // y grows downwards, so the angle is clockwise: a run of (0, 40) gives 90. A run of (100, -3)
  // gives about -1.7, becomes 358.3, is squared to 360 and leaves the fmod as 0.
  double degrees = std::atan2(run.y(), run.x()) * 180 / M_PI;
  if (degrees < 0) degrees += 360;
  const double square = std::round(degrees / 90) * 90;
  if (std::abs(degrees - square) <= kSquareSlack) degrees = square;
  // Level text that runs leftwards is right-to-left script, not upside
  // down: its characters' boxes cannot tell, and the script is likelier.
  if (degrees == 180) return 0;
  return std::fmod(degrees, 360);
}

std::shared_ptr<const PageText> PageText::Read(PDDoc doc, int page, const PageBox& box) {
  const std::string what = "reading the text of page " + std::to_string(page + 1);
  const QByteArray drawn = SerializePage(doc, page);
  return GuardHostOp(what, [&] {
    const QByteArray bytes = WithoutAnnotations(drawn);
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    if (document == nullptr || document->isLocked())
      RaiseError(kErrGeneral, what + ": Poppler cannot read it");
    const std::unique_ptr<Poppler::Page> shown = document->page(0);
    if (shown == nullptr) RaiseError(kErrGeneral, what + ": Poppler finds no page");
    std::vector<TextGlyph> glyphs;
    int line = 0;
    for (const std::unique_ptr<Poppler::TextBox>& word : shown->textList()) {
      if (word == nullptr || word->text().isEmpty()) continue;
      AppendWord(*word, line, glyphs);
      // Poppler links the words of a line; the last has no next.
      if (word->nextWord() == nullptr) {
        glyphs.back().lineEnd = true;
        ++line;
      }
    }
    // The last word kept may still link to one skipped as empty, so the end of the text is marked
    // here in any case.
    if (!glyphs.empty()) glyphs.back().lineEnd = true;
    return std::make_shared<const PageText>(box, std::move(glyphs));
  });
}

PageText::PageText(const PageBox& box, std::vector<TextGlyph> glyphs) : glyphs_(std::move(glyphs)) {
  // Poppler measures as the page is shown, turned by its /Rotate; lines
  // of text run across the page as it is unturned.
  const Affine fromShown = PageToDevice(box, 1, 0, 0).Inverted();
  PageBox unturned = box;
  unturned.rotation = 0;
  toShown_ = PageToDevice(unturned, 1, 0, 0);
  fromShown_ = toShown_.Inverted();
  // Boxes go from the turned page to page space and on to the unturned page. A quarter turn makes
  // another corner the top left, so all four are mapped and the least and greatest coordinates
  // form the new box.
  for (TextGlyph& glyph : glyphs_) {
    const QRectF& shown = glyph.shown;
    double left = std::numeric_limits<double>::max();
    double top = left;
    double right = std::numeric_limits<double>::lowest();
    double bottom = right;
    for (const QPointF& corner :
         {shown.topLeft(), shown.topRight(), shown.bottomLeft(), shown.bottomRight()}) {
      const auto page = fromShown.Map(corner.x(), corner.y());
      const QPointF at = ToShown({page[0], page[1]});
      left = std::min(left, at.x());
      right = std::max(right, at.x());
      top = std::min(top, at.y());
      bottom = std::max(bottom, at.y());
    }
    glyph.shown = QRectF(QPointF(left, top), QPointF(right, bottom));
  }
  // Each line reads in its own direction: its frame turns it to run across.
  for (std::size_t from = 0; from < glyphs_.size();) {
    // Glyphs of one line stand together in the list, so [from, to) is the whole line; LineAround
    // and Quads rely on the same order.
    std::size_t to = from + 1;
    while (to < glyphs_.size() && glyphs_[to].line == glyphs_[from].line) ++to;
    const double turn = LineTurn(glyphs_[from].shown.center(), glyphs_[to - 1].shown.center());
    QTransform frame;
    // Turning back by the line's angle lays it level: for a line running down, turn is 90 and a
    // point at (0, 40) lands at (40, 0).
    frame.rotate(-turn);
    const int line = glyphs_[from].line;
    if (line >= static_cast<int>(turns_.size())) turns_.resize(static_cast<std::size_t>(line) + 1);
    turns_[static_cast<std::size_t>(line)] = frame;
    for (std::size_t i = from; i < to; ++i) glyphs_[i].along = frame.mapRect(glyphs_[i].shown);
    from = to;
  }
  lines_.resize(turns_.size());
  for (const TextGlyph& glyph : glyphs_) {
    QRectF& extent = lines_[static_cast<std::size_t>(glyph.line)];
    extent = extent.isNull() ? glyph.along : extent.united(glyph.along);
  }
}

QPointF PageText::ToPage(QPointF shown) const {
  const auto p = fromShown_.Map(shown.x(), shown.y());
  return {p[0], p[1]};
}

QPointF PageText::ToShown(QPointF page) const {
  const auto p = toShown_.Map(page.x(), page.y());
  return {p[0], p[1]};
}

QPointF PageText::Along(int line, QPointF shown) const {
  return turns_[static_cast<std::size_t>(line)].map(shown);
}

QPointF PageText::Shown(int line, QPointF along) const {
  return turns_[static_cast<std::size_t>(line)].inverted().map(along);
}

int PageText::NearestLine(QPointF shown) const {
  // First by height, then across, each line as it reads.
  int best = 0;
  double bestDown = std::numeric_limits<double>::max();
  double bestAcross = bestDown;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const QRectF& line = lines_[i];
    const QPointF at = Along(static_cast<int>(i), shown);
    const double down = Distance(at.y(), line.top(), line.bottom());
    const double across = Distance(at.x(), line.left(), line.right());
    // Lines side by side at the point's height all have a down distance of 0, so the across
    // distance decides: with lines at 50 to 250 and 300 to 500, a point at 290 is 40 from the
    // first and 10 from the second, which wins.
    if (down < bestDown || (down == bestDown && across < bestAcross)) {
      best = static_cast<int>(i);
      bestDown = down;
      bestAcross = across;
    }
  }
  return best;
}

int PageText::PositionAt(QPointF pagePoint) const {
  const int glyph = GlyphNear(pagePoint);
  if (glyph < 0) return -1;
  const double x = Along(at(glyph).line, ToShown(pagePoint)).x();
  // The middle of the glyph decides: if glyph 4 spans 10 to 20, x = 12 gives position 4 and x = 17
  // gives 5. To the right of the last glyph's middle this is size().
  return x < at(glyph).along.center().x() ? glyph : glyph + 1;
}

int PageText::GlyphNear(QPointF pagePoint) const {
  if (glyphs_.empty()) return -1;
  const QPointF shown = ToShown(pagePoint);
  const int line = NearestLine(shown);
  const double x = Along(line, shown).x();
  int best = -1;
  double nearest = std::numeric_limits<double>::max();
  for (int i = 0; i < size(); ++i) {
    if (at(i).line != line) continue;
    const double across = Distance(x, at(i).along.left(), at(i).along.right());
    if (across < nearest) {
      best = i;
      nearest = across;
    }
  }
  return best;
}

bool PageText::OnText(QPointF pagePoint, double slop) const {
  const QPointF shown = ToShown(pagePoint);
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].adjusted(-slop, -slop, slop, slop).contains(Along(static_cast<int>(i), shown)))
      return true;
  return false;
}

std::pair<int, int> PageText::WordAround(int index) const {
  if (index < 0 || index >= size()) return {index, index};
  const CharKind kind = KindOf(at(index).text);
  // A mark stands alone, so the apostrophe in "don't" ends the word: index 0 gives [0, 3).
  if (kind == CharKind::kMark || kind == CharKind::kSpace) return {index, index + 1};
  int from = index;
  // A break is stored on the glyph before it, so this loop looks at from - 1 and the one below at
  // to - 1. In 日本語を, index 1 gives [0, 3), as the hiragana is another kind.
  while (from > 0 && !at(from - 1).spaceAfter && !at(from - 1).lineEnd &&
         KindOf(at(from - 1).text) == kind)
    --from;
  int to = index + 1;
  while (to < size() && !at(to - 1).spaceAfter && !at(to - 1).lineEnd &&
         KindOf(at(to).text) == kind)
    ++to;
  return {from, to};
}

std::pair<int, int> PageText::LineAround(int index) const {
  if (index < 0 || index >= size()) return {index, index};
  int from = index;
  while (from > 0 && at(from - 1).line == at(index).line) --from;
  int to = index + 1;
  while (to < size() && at(to).line == at(index).line) ++to;
  return {from, to};
}

QString PageText::Text(int from, int to) const {
  QString text;
  from = std::max(from, 0);
  to = std::min(to, size());
  for (int i = from; i < to; ++i) {
    text += at(i).text;
    // No separator follows the last glyph, so the text of a whole selected line does not end in a
    // line break.
    if (i + 1 == to) break;
    if (at(i).lineEnd)
      text += QLatin1Char('\n');
    else if (at(i).spaceAfter)
      text += QLatin1Char(' ');
  }
  return text;
}

std::vector<PageQuad> PageText::Quads(int from, int to) const {
  std::vector<PageQuad> quads;
  from = std::max(from, 0);
  to = std::min(to, size());
  for (int i = from; i < to;) {
    const int line = at(i).line;
    QRectF run = at(i).along;
    int j = i + 1;
    // Boxes are united in the line's frame and only the corners are mapped back, so the quad of a
    // slanted line slants with it instead of being an upright box around it.
    for (; j < to && at(j).line == line; ++j) run = run.united(at(j).along);
    const auto page = [&](QPointF along) { return ToPage(Shown(line, along)); };
    quads.push_back({page(run.topLeft()), page(run.topRight()), page(run.bottomLeft()),
                     page(run.bottomRight())});
    i = j;
  }
  return quads;
}

std::pair<QPointF, QPointF> PageText::CaretLine(int position) const {
  if (glyphs_.empty()) return {};
  // Before a character at its left edge; at the end after the last one.
  const bool after = position >= size();
  // Positions out of range are clamped; the empty check above keeps the upper bound from falling
  // below 0. A position where a new line begins shows at that line's start, not at the end of the
  // line before.
  const int index = std::clamp(position, 0, size() - 1);
  const QRectF& box = at(index).along;
  const double x = after ? box.right() : box.left();
  const int line = at(index).line;
  return {ToPage(Shown(line, {x, box.top()})), ToPage(Shown(line, {x, box.bottom()}))};
}

QString PageText::TextInRect(const QRectF& pageRect) const {
  const QRectF shown =
      QRectF(ToShown(pageRect.topLeft()), ToShown(pageRect.bottomRight())).normalized();
  QString text;
  int last = -1;
  for (int i = 0; i < size(); ++i) {
    if (!shown.contains(at(i).shown.center())) continue;
    // Glyphs left out between two taken ones on a line count as a gap: taking 3 and then 7 puts a
    // space between them.
    if (last >= 0) {
      if (at(last).line != at(i).line)
        text += QLatin1Char('\n');
      else if (last + 1 != i || at(last).spaceAfter)
        text += QLatin1Char(' ');
    }
    text += at(i).text;
    last = i;
  }
  return text;
}

}  // namespace verdant::textselect
