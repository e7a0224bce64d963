#pragma once
// How a line is to be drawn for a tool's feedback or a measuring driver's
// preview: its endings, leader lines, an optional marker square and the
// label text. Owned by the caller; nothing keeps a pointer to it.

#include "core/agg/color_value.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

struct TextString;

struct LineDrawRequest {
  /// Selects the stored Line tool defaults.
  SXAtom intent = kNullAtom;
  /// kNullAtom: the tool default (when defaults are asked for), else none.
  SXAtom startEnding = kNullAtom;
  SXAtom endEnding = kNullAtom;
  double leaderLength = 0;     // "LL"
  double leaderExtension = 0;  // "LLE"
  double leaderOffset = 0;     // "LLO"
  /// The measurement text; null: no label.
  const TextString* label = nullptr;
  /// The document in which the preview form is made.
  ZilDoc doc = nullptr;
  bool drawLine = false;
  /// Replaces both colours of the line; null: the colours given.
  const ColorValue* lineColor = nullptr;
  /// Colour of the marker square and the label; null: the current ones.
  const ColorValue* markerColor = nullptr;
  /// Centre of the marker square; null: no marker.
  const FixedPoint* marker = nullptr;
  /// Fill the marker square as well as stroking it.
  bool fillMarker = false;
  FixedPoint labelAnchor{};
};

}  // namespace vidadi
