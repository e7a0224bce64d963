/*
 * Finds phrases in page text and answers whether a point lies on text. FindOnPage flattens a page
 * into one string, searches that, and maps each match back to character indexes; ForEachOccurrence
 * repeats this for the pages in order. TextToSearch chooses the text to read, and FindDocumentText
 * turns each occurrence into hits with quads.
 */
#include "host/viewer/textselect/text_search.h"

#include <QStringList>

#include <memory>

#include "host/records/page_view_port.h"
#include "host/records/viewer_front.h"
#include "host/runtime/core/host_errors.h"
#include "host/viewer/textselect/document_text.h"
#include "host/viewer/textselect/text_gesture.h"

namespace verdant::textselect {

namespace {

/// The page's characters as one string, a space between words and lines,
/// and for each of its units the character it came from.
struct FlatText {
  QString text;
  // Runs parallel to `text`, one entry for each UTF-16 unit, with -1 for a space that was put in
  // between characters.
  std::vector<int> glyphOf;
};

FlatText Flatten(const PageText& page) {
  FlatText flat;
  for (int i = 0; i < page.size(); ++i) {
    const TextGlyph& glyph = page.at(i);
    flat.text += glyph.text;
    // One glyph can carry several units: a glyph 3 with the text "fi" adds 3 twice, so a match on
    // either letter leads back to the whole glyph.
    flat.glyphOf.insert(flat.glyphOf.end(), static_cast<std::size_t>(glyph.text.size()), i);
    if (glyph.spaceAfter || glyph.lineEnd) {
      flat.text += QLatin1Char(' ');
      flat.glyphOf.push_back(-1);
    }
  }
  return flat;
}

// Places outside the string are no word units, so the start and end of the page count as word
// boundaries.
bool WordUnit(const QString& text, qsizetype at) {
  return at >= 0 && at < text.size() && text.at(at).isLetterOrNumber();
}

FixedPoint ToFixed(QPointF point) {
  return {Fixed::FromDouble(point.x()), Fixed::FromDouble(point.y())};
}

}  // namespace

std::vector<std::pair<int, int>> FindOnPage(const PageText& page, const QString& phrase,
                                            std::uint32_t options) {
  std::vector<std::pair<int, int>> found;
  // Trims the phrase and turns each run of white space into one space, the form Flatten gives to
  // gaps: "  red \n car " is searched as "red car".
  const QString wanted = phrase.simplified();
  if (wanted.isEmpty() || page.size() == 0) return found;
  const FlatText flat = Flatten(page);
  const Qt::CaseSensitivity cs =
      (options & kVerdTextSearchMatchCase) != 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
  const bool whole = (options & kVerdTextSearchWholeWords) != 0;
  for (qsizetype at = flat.text.indexOf(wanted, 0, cs); at >= 0;
       at = flat.text.indexOf(wanted, at + 1, cs)) {
    const qsizetype end = at + wanted.size();
    // A rejected match moves the search on by just one unit, so an occurrence that overlaps it can
    // still be found.
    if (whole && (WordUnit(flat.text, at - 1) || WordUnit(flat.text, end))) continue;
    const int from = flat.glyphOf[static_cast<std::size_t>(at)];
    const int last = flat.glyphOf[static_cast<std::size_t>(end - 1)];
    if (from < 0 || last < 0) continue;  // the phrase began or ended with a space
    found.emplace_back(from, last + 1);
    // The loop adds 1, so the next search starts at `end`. For "aa" in "aaaa" the matches are at 0
    // and 2, not at 1.
    at = end - 1;  // no overlapping occurrences
  }
  return found;
}

bool PointIsOverText(VXPageView pageView, double x, double y) {
  return GuardHostOp("VerdView.PointIsOverText", [&] {
    PageViewPort& view = PageViewPort::FromHandle(pageView, "VerdView.PointIsOverText");
    return PointOnText(view, TextOf(view.viewerDoc(), view.modelDoc()), QPointF(x, y));
  });
}

DocumentText& TextToSearch(PDDoc doc, std::unique_ptr<DocumentText>& own) {
  ViewerFront* front = CurrentViewerFront();
  const VXDoc shown = front != nullptr ? front->DocOfPDDoc(doc) : nullptr;
  if (shown != nullptr) return TextOf(shown, doc);
  // The returned reference points into `own` here, so the caller must keep `own` alive for as long
  // as it uses the text.
  own = std::make_unique<DocumentText>(doc);
  return *own;
}

void ForEachOccurrence(DocumentText& text, const QString& phrase, std::uint32_t options,
                       const std::function<void(int page, int from, int to)>& found) {
  for (int page = 0; page < text.pageCount(); ++page)
    for (const auto& [from, to] : FindOnPage(text.Page(page), phrase, options))
      found(page, from, to);
}

std::int32_t FindDocumentText(PDDoc doc, const char* phrase, std::uint32_t options,
                              VerdTextHit* outHits, std::int32_t capacity) {
  return GuardHostOp("VerdView.FindDocumentText", [&]() -> std::int32_t {
    if (doc == nullptr || phrase == nullptr)
      RaiseError(kErrBadParameter, "VerdView.FindDocumentText: no document or no phrase");
    std::unique_ptr<DocumentText> own;
    DocumentText& text = TextToSearch(doc, own);
    std::int32_t count = 0;
    std::int32_t occurrence = 0;
    ForEachOccurrence(text, QString::fromUtf8(phrase), options, [&](int page, int from, int to) {
      // An occurrence gives one hit for each of its quads, all with the same occurrence number. If
      // the first has two quads, it fills two hits numbered 0, and the result counts hits, not
      // occurrences.
      for (const PageQuad& quad : text.Page(page).Quads(from, to)) {
        if (outHits != nullptr && count < capacity)
          outHits[count] = {
              page,
              occurrence,
              {ToFixed(quad[0]), ToFixed(quad[1]), ToFixed(quad[2]), ToFixed(quad[3])}};
        ++count;
      }
      ++occurrence;
    });
    return count;
  });
}

}  // namespace verdant::textselect
