#pragma once
// Which page of the properties toolbar, and which title, fit a selection
// of comments or a commenting tool, and what the user may change there.

#include <cstdint>
#include <vector>

#include "string_ids.h"
#include "verd_tool_record.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

/// The forty kinds of property pages.
enum PropsKind : std::int32_t {
  kPropsNone = 0,
  kPropsArrowTool = 1,
  kPropsCaret = 2,
  kPropsCircle = 3,
  kPropsCircleTool = 4,
  kPropsCloudTool = 5,
  kPropsEraserTool = 6,
  kPropsFileAttach = 7,
  kPropsFileAttachTool = 8,
  kPropsFreeText = 9,
  kPropsFreeTextTool = 10,
  kPropsFreeTextCallout = 11,
  kPropsFreeTextCalloutTool = 12,
  kPropsMixed = 13,
  kPropsHighlight = 14,
  kPropsHighlightTool = 15,
  kPropsInk = 16,
  kPropsInkTool = 17,
  kPropsLine = 18,
  kPropsLineTool = 19,
  kPropsLineDimension = 20,
  kPropsNote = 21,
  kPropsNoteTool = 22,
  kPropsPolygon = 23,
  kPropsPolygonTool = 24,
  kPropsPolyLine = 25,
  kPropsPolyLineTool = 26,
  kPropsTextEditing = 27,
  kPropsSound = 28,
  kPropsSoundTool = 29,
  kPropsSquare = 30,
  kPropsSquareTool = 31,
  kPropsStamp = 32,
  kPropsStampTool = 33,
  kPropsStrikeOut = 34,
  kPropsStrikeOutTool = 35,
  kPropsUnderline = 36,
  kPropsUnderlineTool = 37,
  kPropsRedact = 38,
  kPropsRedactTool = 39,
};
inline constexpr std::int32_t kPropsKindCount = 40;

using PanelList = std::vector<SXAtom>;
using AnnotList = std::vector<CPDAnnot*>;

/// The kind of a selection, and the Properties dialog's panels for it.
PropsKind PropsKindOfSelection(const AnnotList& selection, PanelList* panels);
/// The kind of a tool (null: none), and its panels.
PropsKind PropsKindOfTool(VerdToolRecord* tool, PanelList* panels);
bool IsToolKind(PropsKind kind);
/// The title of a kind's page and dialog.
StringId PropsKindTitle(PropsKind kind);

struct PropsPermissions {
  bool changeable = false;
  bool authorChangeable = false;
  bool reviewPermitsEditing = false;
};
PropsPermissions PropsKindFlags(PropsKind kind, VXDoc doc, const AnnotList& selection);

}  // namespace vidadi
