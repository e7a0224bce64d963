#pragma once
// The words of one page, in reading order, as the viewer selects text: a
// word is a run of characters up to a space or a line's end. Corners are in
// page space (16.16), upper left, upper right, lower left, lower right as
// the text reads.

#include <QString>

#include <vector>

#include "dig_sig_priv_table.h"
#include "host/render/page_geometry.h"
#include "verd_geometry.h"

struct PDWordRec {};

namespace verdant::compare {

struct PageWord : PDWordRec {
  QString text;
  std::vector<FixedQuad> quads;  // one per line the word lies on
  std::vector<FixedQuad> chars;  // one per character
};

/// Reads the page's words; raises naming the page when its text cannot be
/// read. A page without text has none.
std::vector<PageWord> ReadPageWords(PDDoc doc, int page, const PageBox& box);

}  // namespace verdant::compare
