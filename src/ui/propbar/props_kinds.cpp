/*
 * Maps a selection or a tool to a page kind, its dialog panels, its title and its permissions by
 * looking up names in fixed tables. Selections of one subtype and intent go through
 * kSelectionKinds, differing ones through MixedKind, and tools through kToolKinds. The kind that
 * comes out is then the input for PropsKindTitle and PropsKindFlags. The panel list is optional in
 * both lookups and is cleared before it is filled.
 */
#include "ui/propbar/props_kinds.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/host/host_tables.h"
#include "core/review/comment_access.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"

namespace vidadi {

namespace {

SXAtom Atom(const char* name) { return gHost.core->InternAtom(name); }

// Names are compared as text, so they must match the host's spelling exactly, case included.
struct KindRow {
  const char* name;  // subtype, subtype:intent, or tool type
  PropsKind kind;
  const char* panel;
};

// A subtype with an intent is looked up as "Subtype:Intent" first.
constexpr std::array kSelectionKinds{
    KindRow{"Caret", kPropsCaret, "PPanelAppearMarkup"},
    KindRow{"Circle", kPropsCircle, "PPanelAppearRegion"},
    KindRow{"Square", kPropsSquare, "PPanelAppearRegion"},
    KindRow{"Polygon", kPropsPolygon, "PPanelAppearRegion"},
    KindRow{"FreeText:FreeText", kPropsFreeText, "PPanelAppearFreeText"},
    KindRow{"FreeText:FreeTextCallout", kPropsFreeTextCallout, "PPanelAppearFreeTextCallout"},
    KindRow{"FileAttachment", kPropsFileAttach, "PPanelAppearFileAttach"},
    KindRow{"Sound", kPropsSound, "PPanelAppearSound"},
    KindRow{"Stamp", kPropsStamp, "PPanelAppearStamp"},
    KindRow{"Text", kPropsNote, "PPanelAppearText"},
    KindRow{"Redact", kPropsRedact, "PPanelAppearRedact"},
    KindRow{"Highlight", kPropsHighlight, "PPanelAppearMarkup"},
    KindRow{"StrikeOut", kPropsStrikeOut, "PPanelAppearMarkup"},
    KindRow{"Squiggly", kPropsUnderline, "PPanelAppearMarkup"},
    KindRow{"Underline", kPropsUnderline, "PPanelAppearMarkup"},
    KindRow{"Ink", kPropsInk, "PPanelAppearInk"},
    KindRow{"Line:Line", kPropsLine, "PPanelAppearLine"},
    KindRow{"Line:LineArrow", kPropsLine, "PPanelAppearLine"},
    KindRow{"Line:LineDimension", kPropsLineDimension, "PPanelAppearLineDimension"},
    KindRow{"PolyLine", kPropsPolyLine, "PPanelAppearLine"},
};

// Several tool types may share a kind, as the three redaction tools do. IsToolKind searches this
// table too, so a tool kind without a row here would be given the permissions of a selection.
constexpr std::array kToolKinds{
    KindRow{"LineArrow", kPropsArrowTool, "PPanelAppearLine"},
    KindRow{"Circle", kPropsCircleTool, "PPanelAppearRegion"},
    KindRow{"PolygonCloud", kPropsCloudTool, "PPanelAppearRegion"},
    KindRow{"EraseInk", kPropsEraserTool, "PPanelAppearGeneric"},
    KindRow{"FileAttachment", kPropsFileAttachTool, "PPanelAppearFileAttach"},
    KindRow{"FreeText", kPropsFreeTextTool, "PPanelAppearFreeText"},
    KindRow{"FreeTextCallout", kPropsFreeTextCalloutTool, "PPanelAppearFreeTextCallout"},
    KindRow{"Highlight", kPropsHighlightTool, "PPanelAppearMarkup"},
    KindRow{"Ink", kPropsInkTool, "PPanelAppearMarkup"},
    KindRow{"Line", kPropsLineTool, "PPanelAppearLine"},
    KindRow{"Text", kPropsNoteTool, "PPanelAppearText"},
    KindRow{"Polygon", kPropsPolygonTool, "PPanelAppearRegion"},
    KindRow{"PolyLine", kPropsPolyLineTool, "PPanelAppearLine"},
    KindRow{"Redact", kPropsRedactTool, "PPanelAppearRedact"},
    KindRow{"RedactText", kPropsRedactTool, "PPanelAppearRedact"},
    KindRow{"RedactContent", kPropsRedactTool, "PPanelAppearRedact"},
    KindRow{"Sound", kPropsSoundTool, "PPanelAppearSound"},
    KindRow{"Square", kPropsSquareTool, "PPanelAppearRegion"},
    KindRow{"Stamp", kPropsStampTool, "PPanelAppearStamp"},
    KindRow{"StampFromClipboard", kPropsStampTool, "PPanelAppearStamp"},
    KindRow{"StrikeOut", kPropsStrikeOutTool, "PPanelAppearMarkup"},
    KindRow{"Underline", kPropsUnderlineTool, "PPanelAppearMarkup"},
};

// Returns a pointer into the constant table, valid for the whole run, or null when no row matches.
// The first match wins.
template <std::size_t N>
const KindRow* FindRow(const std::array<KindRow, N>& rows, const std::string& name) {
  for (const KindRow& row : rows)
    if (name == row.name) return &row;
  return nullptr;
}

// Both a null atom and an atom without text become an empty string, so callers can compare and
// join the result freely.
std::string AtomName(SXAtom atom) {
  const char* text = atom == kNullAtom ? nullptr : gHost.core->AtomText(atom);
  return text == nullptr ? std::string() : std::string(text);
}

// A Line with intent LineDimension matches "Line:LineDimension" at once. A Circle without an
// intent is first tried as "Circle:", which matches nothing, and then found as "Circle".
const KindRow* ClassifyPair(SXAtom subtype, SXAtom intent) {
  const std::string name = AtomName(subtype);
  if (const KindRow* row = FindRow(kSelectionKinds, name + ":" + AtomName(intent))) return row;
  // FreeText and Line are told apart by their intents: any other intent is kind 0.
  if (name == "FreeText" || name == "Line") return nullptr;
  return FindRow(kSelectionKinds, name);
}

// Indexed by the numeric value of PropsKind, so the order must follow the enum: entry 13 is the
// generic title for kPropsMixed, entry 27 the popup title for kPropsTextEditing. A list that is
// too short still compiles, so a new kind needs its title inserted at the right place.
constexpr std::array<StringId, kPropsKindCount> kTitles{
    IDS_PROPS_TITLE_GENERIC,
    IDS_PROPS_TITLE_ARROW_TOOL,
    IDS_PROPS_TITLE_CARET,
    IDS_PROPS_TITLE_CIRCLE,
    IDS_PROPS_TITLE_CIRCLE_TOOL,
    IDS_PROPS_TITLE_CLOUD_TOOL,
    IDS_PROPS_TITLE_ERASER_TOOL,
    IDS_PROPS_TITLE_FILE_ATTACH,
    IDS_PROPS_TITLE_FILE_ATTACH_TOOL,
    IDS_PROPS_TITLE_FREE_TEXT,
    IDS_PROPS_TITLE_FREE_TEXT_TOOL,
    IDS_PROPS_TITLE_FREE_TEXT_CALLOUT,
    IDS_PROPS_TITLE_FREE_TEXT_CALLOUT_TOOL,
    IDS_PROPS_TITLE_GENERIC,
    IDS_PROPS_TITLE_HIGHLIGHT,
    IDS_PROPS_TITLE_HIGHLIGHT_TOOL,
    IDS_PROPS_TITLE_INK,
    IDS_PROPS_TITLE_INK_TOOL,
    IDS_PROPS_TITLE_LINE,
    IDS_PROPS_TITLE_LINE_TOOL,
    IDS_PROPS_TITLE_LINE_DIMENSION,
    IDS_PROPS_TITLE_NOTE,
    IDS_PROPS_TITLE_NOTE_TOOL,
    IDS_PROPS_TITLE_POLYGON,
    IDS_PROPS_TITLE_POLYGON_TOOL,
    IDS_PROPS_TITLE_POLYLINE,
    IDS_PROPS_TITLE_POLYLINE_TOOL,
    IDS_PROPS_TITLE_POPUP,
    IDS_PROPS_TITLE_SOUND,
    IDS_PROPS_TITLE_SOUND_TOOL,
    IDS_PROPS_TITLE_SQUARE,
    IDS_PROPS_TITLE_SQUARE_TOOL,
    IDS_PROPS_TITLE_STAMP,
    IDS_PROPS_TITLE_STAMP_TOOL,
    IDS_PROPS_TITLE_STRIKE_OUT,
    IDS_PROPS_TITLE_STRIKE_OUT_TOOL,
    IDS_PROPS_TITLE_UNDERLINE,
    IDS_PROPS_TITLE_UNDERLINE_TOOL,
    IDS_PROPS_TITLE_REDACT,
    IDS_PROPS_TITLE_REDACT_TOOL,
};

// Reached only when subtypes or intents differ. A squiggly with an underline gets the markup
// panel, a highlight with an underline the generic one; both selections are kPropsMixed.
PropsKind MixedKind(const AnnotList& selection, PanelList* panels) {
  bool allTextMarkups = true;
  for (CPDAnnot* annot : selection) {
    const std::string subtype = AtomName(gHost.pdModel->VidadIubtype(annot->GetAnnotHandle()));
    // One typewriter text anywhere in the selection overrides the rest. Panels are added only
    // after the loop, so the general panel is the sole entry on this path.
    if (subtype == "FreeText" && AtomName(annot->GetIntent()) == "FreeTextTypewriter") {
      if (panels != nullptr) panels->push_back(Atom("PPanelGeneral"));
      return kPropsNone;
    }
    allTextMarkups = allTextMarkups && (subtype == "Squiggly" || subtype == "Underline");
  }
  if (panels != nullptr) {
    panels->push_back(Atom(allTextMarkups ? "PPanelAppearMarkup" : "PPanelAppearGeneric"));
    panels->push_back(Atom("PPanelGeneral"));
  }
  return kPropsMixed;
}

}  // namespace

PropsKind PropsKindOfSelection(const AnnotList& selection, PanelList* panels) {
  // Cleared before the early return, so an empty selection also leaves an empty list.
  if (panels != nullptr) panels->clear();
  if (selection.empty()) return kPropsNone;
  const SXAtom subtype = selection.front()->GetSubtype();
  const SXAtom intent = selection.front()->GetIntent();
  // The first comment is the yardstick; a single comment is always uniform and never reaches
  // MixedKind.
  const bool uniform = std::all_of(selection.begin(), selection.end(), [&](CPDAnnot* annot) {
    return annot->GetSubtype() == subtype && annot->GetIntent() == intent;
  });
  if (!uniform) return MixedKind(selection, panels);
  const KindRow* row = ClassifyPair(subtype, intent);
  if (panels != nullptr) {
    // An unknown subtype still gets the general panel, only without an appearance panel before it.
    if (row != nullptr) panels->push_back(Atom(row->panel));
    panels->push_back(Atom("PPanelGeneral"));
    // Two circles get the region and general panels; one circle gets the audit panel as well.
    if (selection.size() == 1) panels->push_back(Atom("PPanelAudit"));
  }
  return row == nullptr ? kPropsNone : row->kind;
}

// Unlike an unknown selection, an unknown or null tool gets no panels at all, not even the general
// one.
PropsKind PropsKindOfTool(VerdToolRecord* tool, PanelList* panels) {
  const KindRow* row =
      tool == nullptr ? nullptr : FindRow(kToolKinds, AtomName(gHost.verdView->ToolType(tool)));
  if (panels != nullptr) {
    panels->clear();
    if (row != nullptr) {
      panels->push_back(Atom(row->panel));
      panels->push_back(Atom("PPanelGeneral"));
    }
  }
  return row == nullptr ? kPropsNone : row->kind;
}

bool IsToolKind(PropsKind kind) {
  return std::any_of(kToolKinds.begin(), kToolKinds.end(),
                     [kind](const KindRow& row) { return row.kind == kind; });
}

StringId PropsKindTitle(PropsKind kind) {
  // The enum has a fixed 32-bit type and can hold values outside the table, so the range is
  // checked before indexing.
  return kind >= 0 && kind < kPropsKindCount ? kTitles[static_cast<std::size_t>(kind)]
                                             : IDS_PROPS_TITLE_GENERIC;
}

// Starts with everything denied and grants step by step; each early return keeps what has been
// granted so far.
PropsPermissions PropsKindFlags(PropsKind kind, VXDoc doc, const AnnotList& selection) {
  PropsPermissions flags;
  // kPropsNone also covers selections that could not be classified, so their properties stay
  // locked.
  if (kind <= kPropsNone || kind >= kPropsKindCount) return flags;
  // Tool kinds change defaults and not comments, so neither the document nor the selection is
  // consulted.
  if (IsToolKind(kind)) {
    flags.changeable = true;
    return flags;
  }
  const PDDoc pdDoc = doc == nullptr ? nullptr : gHost.verdView->PDDocOfDoc(doc);
  // Without an underlying document there is nothing to ask about permissions, and all three flags
  // stay false.
  if (pdDoc == nullptr) return flags;
  const CVXCommentAccess* collab = CVXCommentAccess::Get();
  const bool collabDoc = collab != nullptr && collab->IsCollabDoc(pdDoc);
  // When the comment access service is absent, the document counts as not collaborative and
  // modifying is allowed.
  if (collab == nullptr ||
      collab->CanPerformAnnotOperation(pdDoc, AnnotOperation::kModify, selection)) {
    flags.changeable = true;
    // The author may be changed only if the comments may be modified and the document is not
    // collaborative.
    flags.authorChangeable = !collabDoc;
  }
  if (!collabDoc) {
    flags.reviewPermitsEditing = true;
  } else {
    CPDAnnotFilter* filter = AnnotFilter();
    // In a collaborative document all three tests must pass; a missing filter adds no restriction.
    flags.reviewPermitsEditing = collab->CanModifyVidadi(pdDoc, selection) &&
                                 collab->AreVidadiNewOrShared(pdDoc, selection) &&
                                 (filter == nullptr || filter->CanEditAll(selection));
  }
  return flags;
}

}  // namespace vidadi
