#pragma once
// The glyph widths and vertical extent of a font dictionary, for measuring
// what shown text covers on a page.

#include <qpdf/QPDFObjectHandle.hh>

#include "host/document/content/page_elements.h"

namespace verdant {

/// Widths from /Widths (simple fonts) or the descendant's /W and /DW
/// (composite fonts, whose codes are read as two bytes); a standard font
/// without widths is measured with the installed standard faces. Extent
/// from the font descriptor. Codes the font does not size take 500.
FontMetrics MetricsOfFont(QPDFObjectHandle font);

}  // namespace verdant
