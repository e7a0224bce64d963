#pragma once
// The fonts already in a document form's default resources, grouped by
// family, so text of a script can reuse one of them.

#include <cstdint>
#include <vector>

#include "verd_font_types.h"
#include "verd_types.h"

namespace vidadi {

/// One font of the catalogue, named by its key in the form's "Font" resources.
struct DocumentFontRecord {
  bool attributesKnown = false;
  SXAtom key = kNullAtom;
  ZilDoc document = nullptr;
  FontStyleAttributes attributes{};
};

/// Enters the document and the fonts of its form's default resources (read
/// only; nothing is created). A document already entered keeps its entry.
void BuildDocumentFontCatalogue(ZilDoc doc);
/// The font's style attributes, read once; zero when the font cannot be read.
const FontStyleAttributes& GetCatalogueFontAttributes(DocumentFontRecord& record);
/// The key of the first catalogue font, in family order, whose script is
/// the given one; kNullAtom when there is none.
SXAtom FindCatalogueFontOfScript(ZilDoc doc, std::int32_t script);
/// Forgets a document, so a later one at the same address starts afresh.
void ForgetDocumentFonts(ZilDoc doc);

}  // namespace vidadi
