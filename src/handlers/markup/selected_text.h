#pragma once
// What the host's text selection holds, read for comments: the quads and
// text of each page, and UTF-8 made into a comment's text.

#include <cstdint>
#include <string>
#include <vector>

#include "core/text/text_string_utf8.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

/// The pages the document's selected text touches, first to last; empty
/// when no text is selected.
std::vector<std::int32_t> SelectedTextPages(VXDoc doc);
/// The selection's quads on a page, one per line, in reading order.
std::vector<FixedQuad> SelectedTextQuads(VXDoc doc, std::int32_t page);
/// The selected text of a page (-1: all of it), UTF-8, lines ending "\n".
std::string SelectedText(VXDoc doc, std::int32_t page);

}  // namespace vidadi
