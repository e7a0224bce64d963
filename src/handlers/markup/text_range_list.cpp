/*
 * Reads the quads and the text out of the host's lists of text ranges and frees a list that is
 * owned. Sizes are asked for first and the data fetched by a second call into storage made to fit.
 */
#include "handlers/markup/text_range_list.h"

#include <algorithm>
#include <map>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

std::vector<FixedQuad> QuadsOfRange(PDTextRange range) {
  const std::int32_t count = gHost.coreTool->RangeQuads(range, nullptr, 0);
  // A negative count is taken as zero, which would otherwise become a huge size when cast.
  std::vector<FixedQuad> quads(static_cast<std::size_t>(std::max(count, 0)));
  if (!quads.empty())
    gHost.coreTool->RangeQuads(range, quads.data(), static_cast<std::int32_t>(quads.size()));
  return quads;
}

}  // namespace

OwnedRangeList::~OwnedRangeList() {
  // Destroying must not throw while a host error unwinds through here.
  if (list_ != nullptr)
    WarnOfHostError("let go of a text selection's ranges", "",
                    [this] { gHost.coreTool->DestroyRangeList(list_); });
}

std::vector<PageLines> RangeListLines(PDTextRangeList list) {
  // Keyed by page, so ranges of one page from different lists are gathered together and the result
  // comes out in ascending page order.
  std::map<std::int32_t, std::vector<FixedQuad>> byPage;
  // Follows the chain of lists; a null list gives an empty result.
  for (; list != nullptr; list = gHost.coreTool->NextRangeList(list)) {
    gHost.pdModel->EnumRangeList(
        list,
        [](std::int32_t page, PDTextRange range, void* data) {
          // The callback captures nothing, as a plain function pointer requires, and gets the map
          // through `data`. Indexing makes the page's entry on first sight.
          std::vector<FixedQuad>& quads =
              (*static_cast<std::map<std::int32_t, std::vector<FixedQuad>>*>(data))[page];
          const std::vector<FixedQuad> more = QuadsOfRange(range);
          quads.insert(quads.end(), more.begin(), more.end());
          return true;
        },
        &byPage);
  }
  std::vector<PageLines> lines;
  for (auto& [page, quads] : byPage) lines.push_back({page, std::move(quads)});
  return lines;
}

std::string RangeListText(PDTextRangeList list, std::int32_t page) {
  const std::size_t length = gHost.coreTool->RangeListText(list, page, nullptr, 0);
  // One more for the closing zero, cut off again below: a length of 5 takes a buffer of 6 and
  // answers 5 characters.
  std::string text(length + 1, '\0');
  gHost.coreTool->RangeListText(list, page, text.data(), text.size());
  text.resize(length);
  return text;
}

}  // namespace vidadi
