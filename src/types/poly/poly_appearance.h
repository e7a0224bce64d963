#pragma once
// What the Polygon and PolyLine appearances share: the writer set up from
// the annotation's colours, border and opacity, and the finished drawing
// stored as "AP"/"N" with "Rect" grown to it.

#include "core/agg/color_value.h"
#include "model/impl/border_records.h"

namespace vidadi {

class CContentStreamWriter;
class CPDAnnotImpl;

/// Stroke and fill colour, the border's width and dash, butt caps and the
/// annotation's opacity for fill and stroke.
void SetUpPolyWriter(CContentStreamWriter& writer, const ColorValue& stroke, const ColorValue& fill,
                     const BorderStyleRec& border, Fixed opacity);

/// Makes the form, sets "Rect" to the drawing's box (left alone when
/// nothing was drawn; "RD" removed), stores "N", removes "R" and "D" and
/// clears the dirty bit. A form the host could not make raises.
void StorePolyAppearance(CPDAnnotImpl& impl, const CContentStreamWriter& writer);

}  // namespace vidadi
