#pragma once
// Searching the viewer's page text: the occurrences of a phrase on a page,
// and the table's operations that search documents and ask whether a
// point lies on text.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "host/render/page_text.h"
#include "verd_text_search.h"
#include "verd_types.h"

namespace verdant::textselect {

/// The occurrences of `phrase` on the page as character ranges [from, to),
/// in reading order and not overlapping. White space in the phrase matches
/// any space or line break between characters.
std::vector<std::pair<int, int>> FindOnPage(const PageText& page, const QString& phrase,
                                            std::uint32_t options);

class DocumentText;

/// The text a search of a document reads: the one its window selects in,
/// so both agree, or else one read for the search and kept in `own`.
DocumentText& TextToSearch(PDDoc doc, std::unique_ptr<DocumentText>& own);
/// Calls `found` with each occurrence of `phrase` in the document, page by
/// page in reading order, as the characters [from, to) of its page.
void ForEachOccurrence(DocumentText& text, const QString& phrase, std::uint32_t options,
                       const std::function<void(int page, int from, int to)>& found);

bool PointIsOverText(VXPageView pageView, double x, double y);
std::int32_t FindDocumentText(PDDoc doc, const char* phrase, std::uint32_t options,
                              VerdTextHit* outHits, std::int32_t capacity);

}  // namespace verdant::textselect
