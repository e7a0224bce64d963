#pragma once
// PDF content that shows laid-out text: one text object of glyph codes in the
// embedded fonts, then the rules of underlines and strike-throughs and the
// boxes of characters no font has. All wrapped in q/Q, so no state leaks.

#include <optional>
#include <set>
#include <string>

#include "host/text/layout/layout/laid_text.h"
#include "host/text/layout/subsetting/document_fonts.h"

namespace verdant::text_layout {

/// Where lines go: aligned between left and right, the first baseline at
/// firstBaseline; lines whose bottom falls below `bottom` are left out.
struct Placement {
  double left = 0;
  double right = 0;
  double firstBaseline = 0;
  std::optional<double> bottom;
  double lineSpacing = 0;  // 0: each line's own height
};

struct WrittenContent {
  std::string content;
  bool overflow = false;  // lines were left out
  std::set<EmbeddedFont*> fonts;
};

WrittenContent WriteContent(const LaidText& text, const Placement& placement, DocumentFonts& fonts);

}  // namespace verdant::text_layout
