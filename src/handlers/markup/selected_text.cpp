/*
 * Reads the host's text selection into vectors and strings. Text and quads take two calls, one for
 * the size and one for the data, so the selection must stay the same in between.
 */
#include "handlers/markup/selected_text.h"

#include <algorithm>

#include "core/host/host_tables.h"
#include "core/text/text_string_utf8.h"

namespace vidadi {

namespace {

/// Reads a text of unknown length through an operation that answers it.
template <typename Read>
std::string ReadText(Read&& read) {
  const std::size_t length = read(nullptr, 0);
  // One extra byte leaves room for a terminator and is cut off again below: a length of 3 takes a
  // buffer of 4.
  std::string text(length + 1, '\0');
  read(text.data(), text.size());
  text.resize(length);
  return text;
}

}  // namespace

std::vector<std::int32_t> SelectedTextPages(VXDoc doc) {
  std::int32_t first = 0;
  // First 0 and last -1 form an empty range until the host fills them in.
  std::int32_t last = -1;
  if (doc == nullptr || !gHost.verdView->TextSelectionPages(doc, &first, &last)) return {};
  std::vector<std::int32_t> pages;
  for (std::int32_t page = first; page <= last; ++page) pages.push_back(page);
  return pages;
}

std::vector<FixedQuad> SelectedTextQuads(VXDoc doc, std::int32_t page) {
  const std::int32_t count = gHost.verdView->TextSelectionQuads(doc, page, nullptr, 0);
  // A negative count would turn into a huge size, so it is taken as 0.
  std::vector<FixedQuad> quads(static_cast<std::size_t>(std::max(count, 0)));
  if (!quads.empty())
    gHost.verdView->TextSelectionQuads(doc, page, quads.data(),
                                       static_cast<std::int32_t>(quads.size()));
  return quads;
}

std::string SelectedText(VXDoc doc, std::int32_t page) {
  return ReadText([&](char* out, std::size_t capacity) {
    return gHost.verdView->TextSelectionText(doc, page, out, capacity);
  });
}

}  // namespace vidadi
