/*
 * Declares plain functions over opaque handles that build on each other: a finder gives words, and
 * two finders give a comparison.
 */
#pragma once
// The tables' ops for page words (PDModel), document comparisons
// (DigSigPrivHFT) and the documents open in windows to compare (VerdView).

#include "dig_sig_priv_table.h"
#include "pdmodel_table.h"
#include "verd_view_table.h"

namespace verdant::compare {

PDWordFinder NewWordFinder(PDDoc doc, std::uint32_t options);
void DestroyWordFinder(PDWordFinder finder);
std::int32_t AcquirePageWords(PDWordFinder finder, std::int32_t page);
void ReleasePageWords(PDWordFinder finder, std::int32_t page);
// The page must be acquired first, otherwise the result is null.
PDWord GetWord(PDWordFinder finder, std::int32_t page, std::int32_t index);
std::int32_t WordQuadCount(PDWord word);
bool GetWordQuad(PDWord word, std::int32_t index, FixedQuad* out);
std::int32_t WordCharCount(PDWord word);
bool GetCharQuad(PDWord word, std::int32_t index, FixedQuad* out);
SXText WordText(PDWord word);

DocCompare NewDocCompare(const DocCompareRequest* request);
// Has to return true before MapDocLocation can find a match.
bool RunDocCompare(DocCompare compare);
void MapDocLocation(DocCompare compare, const DocCompareLocation* from, DocCompareLocation* out);
// Call this before destroying the finders, since it releases pages on them.
void DestroyDocCompare(DocCompare compare);

void EnumDocs(VerdDocEnumProc proc, void* clientData);
SXText DocWindowTitle(VXDoc doc);

}  // namespace verdant::compare
