/*
 * Makes, reads and frees lists of text ranges that callers hold as plain pointers. NewRangeList
 * copies text and quads out of the page and enters the list and its ranges in two registries of
 * live pointers; the operations look a handle up there before they read it, and Destroy takes it
 * out again. Lists can be chained, and the first then owns the rest. A search yields a separate
 * list for each occurrence, while a selection yields one chain with a list for each page that has
 * selected characters.
 */
#include "host/viewer/textselect/text_range_lists.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "host/records/viewer_front.h"
#include "host/runtime/core/host_errors.h"
#include "host/viewer/textselect/document_text.h"
#include "host/viewer/textselect/text_search.h"
#include "host/viewer/textselect/text_selection_ops.h"

// A snapshot of one range. ReadRangeText fills the quads, text and line numbers once, and the
// operations below read these instead of the page.
struct PDTextRangeRec {
  int page = 0;
  int from = 0;
  int to = 0;
  std::vector<verdant::textselect::PageQuad> quads;
  QString text;
  int firstLine = 0;
  int lastLine = 0;
  QString after;  // what the page's text puts after the last character
};

struct PDTextRangeListRec {
  std::vector<std::unique_ptr<PDTextRangeRec>> ranges;
  PDTextRangeList next = nullptr;  // owned
  bool chained = false;            // belongs to the list before it
};

namespace verdant::textselect {

namespace {

// Overlaps smaller than this (square points) are edges that touch.
constexpr double kLeastOverlap = 1e-6;

// The lists handed out and not yet destroyed. A handle is looked up by its pointer value alone, so
// testing one that is already gone does not read its memory.
std::set<PDTextRangeList>& LiveLists() {
  static std::set<PDTextRangeList> lists;
  return lists;
}
std::set<PDTextRange>& LiveRanges() {
  static std::set<PDTextRange> ranges;
  return ranges;
}

void CheckRange(PDTextRange range, const char* operation) {
  if (range == nullptr || LiveRanges().count(range) == 0)
    RaiseError(kErrBadParameter, std::string(operation) + ": the text range is not a live one");
}

FixedPoint ToFixed(QPointF point) {
  return {Fixed::FromDouble(point.x()), Fixed::FromDouble(point.y())};
}

/// The corners of a convex quadrilateral given in any order, around it.
QPolygonF Around(std::vector<QPointF> corners) {
  // Sorts the corners by their angle about the centre. The corners (0,0), (1,0), (0,1), (1,1)
  // would cross as given; about (0.5, 0.5) their angles are -135, -45, 135 and 45 degrees, which
  // gives the outline (0,0), (1,0), (1,1), (0,1).
  QPointF centre;
  for (const QPointF& corner : corners) centre += corner / static_cast<double>(corners.size());
  std::sort(corners.begin(), corners.end(), [&](QPointF a, QPointF b) {
    return std::atan2(a.y() - centre.y(), a.x() - centre.x()) <
           std::atan2(b.y() - centre.y(), b.x() - centre.x());
  });
  return QPolygonF(QList<QPointF>(corners.begin(), corners.end()));
}

// The shoelace sum, with the last point joined to the first. For (0,0), (2,0), (2,1), (0,1) the
// terms are 0, 2, 2 and 0, so the area is 4 / 2 = 2. The absolute value makes the direction of the
// outline irrelevant, and an empty polygon gives 0.
double AreaOf(const QPolygonF& polygon) {
  double twice = 0;
  for (qsizetype i = 0; i < polygon.size(); ++i) {
    const QPointF& a = polygon[i];
    const QPointF& b = polygon[(i + 1) % polygon.size()];
    twice += a.x() * b.y() - b.x() * a.y();
  }
  return std::abs(twice) / 2;
}

/// Keeps what a range's text is, as its page reads now.
void ReadRangeText(const PageText& page, PDTextRangeRec& range) {
  range.quads = page.Quads(range.from, range.to);
  range.text = page.Text(range.from, range.to);
  const int first = std::max(range.from, 0);
  // The range may reach past the page's characters: on a page of 10, [8, 15) has its last
  // character at 9. When nothing is left, the line numbers stay 0 and `after` stays empty.
  const int last = std::min(range.to, page.size()) - 1;
  if (last < first) return;
  range.firstLine = page.at(first).line;
  range.lastLine = page.at(last).line;
  // A line end wins over a space where a character has both.
  if (page.at(last).lineEnd) {
    range.after = QStringLiteral("\n");
  } else if (page.at(last).spaceAfter) {
    range.after = QStringLiteral(" ");
  }
}

/// What goes between two ranges' texts: the page's own space or line end
/// where one range goes on from the other, else a space on one line and a
/// line break between lines and pages.
QString Between(const PDTextRangeRec& before, const PDTextRangeRec& next) {
  if (before.page != next.page) return QStringLiteral("\n");
  // Ranges that meet, such as [0, 5) and [5, 9), take what the page itself has there. That may be
  // nothing, so a word split over two ranges is joined again without a gap.
  if (before.to == next.from) return before.after;
  return before.lastLine == next.firstLine ? QStringLiteral(" ") : QStringLiteral("\n");
}

void Destroy(PDTextRangeList list) {
  while (list != nullptr) {
    // The next pointer is read before its list is deleted. Ranges and list leave the registries
    // first, so a later check of one of these handles raises an error.
    const PDTextRangeList next = list->next;
    for (const auto& range : list->ranges) LiveRanges().erase(range.get());
    LiveLists().erase(list);
    delete list;
    list = next;
  }
}

}  // namespace

void CheckRangeList(PDTextRangeList list, const char* operation) {
  if (list == nullptr || LiveLists().count(list) == 0)
    RaiseError(kErrBadParameter, std::string(operation) + ": the range list is not a live one");
}

PDTextRangeList NewRangeList(DocumentText& text, const std::vector<TextRangeSpan>& spans) {
  // The unique_ptr frees the half-made list if reading a page throws. Registration waits until all
  // spans are read, so the registries do not keep pointers to ranges that were given up.
  auto list = std::make_unique<PDTextRangeListRec>();
  for (const TextRangeSpan& span : spans) {
    auto range = std::make_unique<PDTextRangeRec>();
    range->page = span.page;
    range->from = span.from;
    range->to = span.to;
    ReadRangeText(text.Page(span.page), *range);
    list->ranges.push_back(std::move(range));
  }
  for (const auto& range : list->ranges) LiveRanges().insert(range.get());
  LiveLists().insert(list.get());
  return list.release();
}

void ChainRangeList(PDTextRangeList list, PDTextRangeList next) {
  while (list->next != nullptr) list = list->next;
  // Appends at the tail: chaining C to A, which already leads to B, gives A, B, C. The chained
  // mark stops a caller from destroying C by itself.
  list->next = next;
  next->chained = true;
}

void RangeListDeleter::operator()(PDTextRangeListRec* list) const { Destroy(list); }

bool EnumRangeList(PDTextRangeList list, PDTextRangeProc proc, void* clientData) {
  constexpr const char* kOp = "PDModel.EnumRangeList";
  return GuardHostOp(kOp, [&] {
    CheckRangeList(list, kOp);
    if (proc == nullptr) RaiseError(kErrBadParameter, std::string(kOp) + ": no procedure");
    // Visits this list alone, without the lists chained after it; a caller reaches those with
    // NextRangeList. The first false from the procedure ends the walk and becomes the result.
    for (const auto& range : list->ranges)
      if (!proc(range->page, range.get(), clientData)) return false;
    return true;
  });
}

PDTextRangeList NextRangeList(PDTextRangeList list) {
  constexpr const char* kOp = "CoreTool.NextRangeList";
  return GuardHostOp(kOp, [&] {
    CheckRangeList(list, kOp);
    return list->next;
  });
}

bool RangeIntersectsQuad(PDTextRange range, const FixedQuad* quad) {
  constexpr const char* kOp = "CoreTool.RangeIntersectsQuad";
  return GuardHostOp(kOp, [&] {
    CheckRange(range, kOp);
    if (quad == nullptr) RaiseError(kErrBadParameter, std::string(kOp) + ": no quad");
    const QPolygonF other = Around({{quad->p0.x.ToDouble(), quad->p0.y.ToDouble()},
                                    {quad->p1.x.ToDouble(), quad->p1.y.ToDouble()},
                                    {quad->p2.x.ToDouble(), quad->p2.y.ToDouble()},
                                    {quad->p3.x.ToDouble(), quad->p3.y.ToDouble()}});
    // One overlapping line is enough. Both shapes pass through Around first, since corners taken
    // in a crossing order would not outline the quad.
    return std::any_of(range->quads.begin(), range->quads.end(), [&](const PageQuad& line) {
      const QPolygonF shape = Around({line.begin(), line.end()});
      return AreaOf(shape.intersected(other)) > kLeastOverlap;
    });
  });
}

std::int32_t RangeQuads(PDTextRange range, FixedQuad* outQuads, std::int32_t capacity) {
  constexpr const char* kOp = "CoreTool.RangeQuads";
  return GuardHostOp(kOp, [&] {
    CheckRange(range, kOp);
    const auto count = static_cast<std::int32_t>(range->quads.size());
    // The result is the full count even when fewer are written: 7 quads with a capacity of 4 write
    // 4 and return 7. A null array writes nothing, so a first call can ask for the size.
    for (std::int32_t i = 0; outQuads != nullptr && i < std::min(count, capacity); ++i) {
      const PageQuad& quad = range->quads[static_cast<std::size_t>(i)];
      outQuads[i] = {ToFixed(quad[0]), ToFixed(quad[1]), ToFixed(quad[2]), ToFixed(quad[3])};
    }
    return count;
  });
}

std::size_t RangeListText(PDTextRangeList list, std::int32_t page, char* outText,
                          std::size_t capacity) {
  constexpr const char* kOp = "CoreTool.RangeListText";
  return GuardHostOp(kOp, [&] {
    CheckRangeList(list, kOp);
    QString text;
    const PDTextRangeRec* before = nullptr;
    for (; list != nullptr; list = list->next) {
      for (const auto& range : list->ranges) {
        // A negative page takes in all pages. Ranges without text are skipped before `before` is
        // set, so they add no separator of their own.
        if ((page >= 0 && range->page != page) || range->text.isEmpty()) continue;
        if (before != nullptr) text += Between(*before, *range);
        text += range->text;
        before = range.get();
      }
    }
    return CopyOut(text, outText, capacity);
  });
}

void DestroyRangeList(PDTextRangeList list) {
  constexpr const char* kOp = "CoreTool.DestroyRangeList";
  GuardHostOp(kOp, [&] {
    if (list == nullptr) return;
    CheckRangeList(list, kOp);
    // The list before this one still points to it and will delete it, so destroying it here would
    // leave that pointer dangling.
    if (list->chained)
      RaiseError(kErrBadParameter,
                 std::string(kOp) + ": the list belongs to the list it is chained after");
    Destroy(list);
  });
}

std::int32_t FindTextRangeLists(PDDoc doc, const char* phrase, std::uint32_t options,
                                PDTextRangeList* outLists, std::int32_t capacity) {
  constexpr const char* kOp = "VerdView.FindTextRangeLists";
  return GuardHostOp(kOp, [&]() -> std::int32_t {
    if (doc == nullptr || phrase == nullptr)
      RaiseError(kErrBadParameter, std::string(kOp) + ": no document or no phrase");
    std::unique_ptr<DocumentText> own;
    DocumentText& text = TextToSearch(doc, own);
    // Owners of the lists so far: if the search throws midway, they destroy these lists and the
    // caller's array is still untouched.
    std::vector<OwnedRangeList> made;
    std::int32_t count = 0;
    ForEachOccurrence(text, QString::fromUtf8(phrase), options, [&](int page, int from, int to) {
      // Occurrences beyond the capacity are counted but get no list, so the result may exceed the
      // number of handles written.
      if (outLists != nullptr && count < capacity)
        made.emplace_back(NewRangeList(text, {{page, from, to}}));
      ++count;
    });
    // Handed over only once every list is made.
    for (std::size_t i = 0; i < made.size(); ++i) outLists[i] = made[i].release();
    return count;
  });
}

PDTextRangeList TextSelectionRangeList(VXDoc doc) {
  constexpr const char* kOp = "VerdView.TextSelectionRangeList";
  return GuardHostOp(kOp, [&]() -> PDTextRangeList {
    const ViewerFront* front = CurrentViewerFront();
    if (doc == nullptr || front == nullptr || front->PageViewOf(doc) == nullptr) return nullptr;
    DocumentText* text = FindTextOf(doc);
    if (text == nullptr || text->empty()) return nullptr;
    OwnedRangeList first;
    for (int page = text->start().page; page <= text->end().page; ++page) {
      const auto [from, to] = text->RangeOn(page);
      if (from == to) continue;  // a page the selection only passes through
      PDTextRangeList list = NewRangeList(*text, {{page, from, to}});
      if (first == nullptr) {
        first.reset(list);
      } else {
        ChainRangeList(first.get(), list);
      }
    }
    // The caller receives the first list, which owns the rest of the chain, or null when no page
    // had selected characters.
    return first.release();
  });
}

}  // namespace verdant::textselect
