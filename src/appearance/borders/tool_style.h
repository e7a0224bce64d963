#pragma once
// A creation tool's stored style, read from the annotation factory's
// default properties, and how a border record reaches a writer.

#include "appearance/writer/content_stream_writer.h"
#include "core/agg/color_value.h"
#include "model/impl/border_records.h"
#include "verd_types.h"

namespace vidadi {

struct ToolStyle {
  BorderEffectRec effect;
  BorderStyleRec border;
  ColorValue fill{kColorNone, {}};
  ColorValue stroke{kColorNone, {}};
  SXAtom beginEnding = kNullAtom;
  SXAtom endEnding = kNullAtom;
};

/// The defaults of a subtype and intent: effect "S" and a solid border of
/// width 1 unless they say otherwise; dashes only for a "D" style with at
/// most ten lengths (else the border stays solid); endings from "arrowBegin"
/// and "arrowEnd", kNullAtom when absent.
ToolStyle ReadToolStyle(SXAtom subtype, SXAtom intent);
/// The thin blue style of drag outlines: width 0.5, solid, no fill.
ToolStyle OutlineToolStyle();
/// The record's dash lengths and count, phase 0.
CContentStreamWriter::DashPattern DashOf(const BorderStyleRec& border);
/// The record's dash and width.
void ApplyBorder(CContentStreamWriter& writer, const BorderStyleRec& border);
bool IsNoColor(const ColorValue& color);

}  // namespace vidadi
