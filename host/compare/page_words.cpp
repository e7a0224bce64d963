/*
 * Cuts a page's text into words and converts their corners to fixed point.
 */
#include "host/compare/page_words.h"

#include "host/render/page_text.h"

namespace verdant::compare {

namespace {

FixedQuad ToFixed(const textselect::PageQuad& quad) {
  FixedQuad out;
  FixedPoint* corners[] = {&out.p0, &out.p1, &out.p2, &out.p3};
  for (std::size_t i = 0; i < quad.size(); ++i)
    *corners[i] = {Fixed::FromDouble(quad[i].x()), Fixed::FromDouble(quad[i].y())};
  return out;
}

std::vector<FixedQuad> QuadsOf(const textselect::PageText& text, int from, int to) {
  std::vector<FixedQuad> quads;
  for (const textselect::PageQuad& quad : text.Quads(from, to)) quads.push_back(ToFixed(quad));
  return quads;
}

}  // namespace

std::vector<PageWord> ReadPageWords(PDDoc doc, int page, const PageBox& box) {
  const std::shared_ptr<const textselect::PageText> text =
      textselect::PageText::Read(doc, page, box);
  std::vector<PageWord> words;
  for (int from = 0; from < text->size();) {
    // Starts one past `from`, so a word has at least one character and the loop advances. In "to
    // be" the space flag on "o" stops the first word at [0, 2); the flagged character itself
    // belongs to the word.
    int to = from + 1;
    while (to < text->size() && !text->at(to - 1).spaceAfter && !text->at(to - 1).lineEnd) ++to;
    PageWord word;
    word.text = text->Text(from, to);
    word.quads = QuadsOf(*text, from, to);
    for (int i = from; i < to; ++i) {
      const std::vector<FixedQuad> one = QuadsOf(*text, i, i + 1);
      // A character without a quad gets a default one, which keeps `chars` aligned with the
      // positions from `from` to `to`.
      word.chars.push_back(one.empty() ? FixedQuad{} : one.front());
    }
    words.push_back(std::move(word));
    from = to;
  }
  return words;
}

}  // namespace verdant::compare
