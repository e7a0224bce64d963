#pragma once
// Range lists of page text (verd_text_ranges.h): each range keeps its page,
// its characters, their text and the quads of its lines as they were when it
// was made, so that a list stays meaningful while the page's text is read
// again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/render/page_text.h"
#include "verd_geometry.h"
#include "verd_text_ranges.h"
#include "verd_types.h"

namespace verdant::textselect {

class DocumentText;

/// One piece of a page's text: the characters [from, to) of a page.
struct TextRangeSpan {
  int page = 0;
  int from = 0;
  int to = 0;
};

/// A new list of the spans (each read from `text`) for its caller, who
/// hands it on or destroys it with DestroyRangeList.
PDTextRangeList NewRangeList(DocumentText& text, const std::vector<TextRangeSpan>& spans);
/// Chains `next` (which then belongs to it) after the last list of
/// `list`'s chain.
void ChainRangeList(PDTextRangeList list, PDTextRangeList next);
/// The live list of a handle; raises kErrBadParameter naming `operation`.
void CheckRangeList(PDTextRangeList list, const char* operation);

/// Owns a list (and its chain) until it goes out of scope.
struct RangeListDeleter {
  void operator()(PDTextRangeListRec* list) const;
};
using OwnedRangeList = std::unique_ptr<PDTextRangeListRec, RangeListDeleter>;

// The tables' operations.
bool EnumRangeList(PDTextRangeList list, PDTextRangeProc proc, void* clientData);
PDTextRangeList NextRangeList(PDTextRangeList list);
bool RangeIntersectsQuad(PDTextRange range, const FixedQuad* quad);
std::int32_t RangeQuads(PDTextRange range, FixedQuad* outQuads, std::int32_t capacity);
void DestroyRangeList(PDTextRangeList list);
std::size_t RangeListText(PDTextRangeList list, std::int32_t page, char* outText,
                          std::size_t capacity);
std::int32_t FindTextRangeLists(PDDoc doc, const char* phrase, std::uint32_t options,
                                PDTextRangeList* outLists, std::int32_t capacity);
PDTextRangeList TextSelectionRangeList(VXDoc doc);

}  // namespace verdant::textselect
