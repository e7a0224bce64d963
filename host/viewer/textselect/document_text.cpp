/*
 * Holds one text selection per viewer document in a process-wide map, created by TextOf and
 * dropped by ForgetTextOf. Text and Quads both go through RangeOn, which cuts the selection to one
 * page, and Page, which reads a page's text once and keeps it.
 */
#include "host/viewer/textselect/document_text.h"

#include <string>

#include "host/runtime/core/host_errors.h"

namespace verdant::textselect {

namespace {

std::map<VXDoc, std::unique_ptr<DocumentText>>& Texts() {
  static std::map<VXDoc, std::unique_ptr<DocumentText>> texts;
  return texts;
}

}  // namespace

DocumentText::DocumentText(PDDoc doc) : doc_(doc), boxes_(ReadPageBoxes(doc)) {}

const PageText& DocumentText::Page(int page) {
  if (page < 0 || page >= pageCount())
    RaiseError(kErrBadParameter, "there is no page " + std::to_string(page + 1) + " to read");
  // The returned reference is into this cache, so ForgetPages ends its life.
  std::shared_ptr<const PageText>& text = pages_[page];
  if (text == nullptr) text = PageText::Read(doc_, page, boxes_[static_cast<std::size_t>(page)]);
  return *text;
}

void DocumentText::Place(TextPosition anchor, TextPosition focus) {
  anchor_ = anchor;
  focus_ = focus;
  placed_ = true;
}

void DocumentText::Collapse(bool toEnd) {
  if (!placed_) return;
  anchor_ = focus_ = toEnd ? end() : start();
}

std::pair<int, int> DocumentText::RangeOn(int page) {
  // A selection from page 1, index 5 to page 3, index 2 gives [5, size) on page 1, [0, size) on
  // page 2 and [0, 2) on page 3.
  if (empty() || page < start().page || page > end().page) return {0, 0};
  const int from = page == start().page ? start().index : 0;
  const int to = page == end().page ? end().index : Page(page).size();
  // A page read again may be shorter than the kept start: start 40 with 30 characters gives the
  // empty {40, 40}.
  return {from, std::max(from, to)};
}

QString DocumentText::Text(int page) {
  if (page >= 0) {
    const auto [from, to] = RangeOn(page);
    return Page(page).Text(from, to);
  }
  QString text;
  if (empty()) return text;
  for (int p = start().page; p <= end().page; ++p) {
    if (p > start().page) text += QLatin1Char('\n');
    text += Text(p);
  }
  return text;
}

std::vector<PageQuad> DocumentText::Quads(int page) {
  const auto [from, to] = RangeOn(page);
  if (from == to) return {};
  return Page(page).Quads(from, to);
}

DocumentText& TextOf(VXDoc doc, PDDoc model) {
  std::unique_ptr<DocumentText>& text = Texts()[doc];
  // Another model under the same viewer document starts afresh, without a selection.
  if (text == nullptr || text->doc() != model) text = std::make_unique<DocumentText>(model);
  return *text;
}

DocumentText* FindTextOf(VXDoc doc) {
  const auto found = Texts().find(doc);
  return found == Texts().end() ? nullptr : found->second.get();
}

void ForgetTextOf(VXDoc doc) { Texts().erase(doc); }

}  // namespace verdant::textselect
