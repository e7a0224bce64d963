/*
 * Maps a selection of comments to a window title and an ordered list of panel ids. A selection
 * whose subtypes and intents agree is looked up in a table of kinds. A mixed one gets the generic
 * title, with the markup tab if it holds nothing but underlines. The ids are string literals, so
 * the pointers in the result stay valid after the call.
 */
#include "dialogs/prop_panel_sets.h"

#include <cstring>

#include "core/host/host_tables.h"
#include "model/pd_annot.h"

namespace vidadi {

namespace {

constexpr const char* kGeneral = "PPanelGeneral";
constexpr const char* kHistory = "PPanelAudit";

/// One kind of comment: its subtype, its intent (null: any) and what it gets.
struct KindRow {
  const char* subtype;
  const char* intent;
  StringId title;
  const char* appearance;  // null: only the General tab
};

// Searched from top to bottom, and the first match ends the search. A row with a null intent must
// therefore stay below the rows of its subtype that name one. FreeText with the intent
// FreeTextTypewriter passes both named rows and ends at the null row: generic title, no appearance
// tab.
const KindRow kKinds[] = {
    {"Caret", nullptr, IDS_PROPS_TITLE_CARET, "PPanelAppearMarkup"},
    {"Highlight", nullptr, IDS_PROPS_TITLE_HIGHLIGHT, "PPanelAppearMarkup"},
    {"StrikeOut", nullptr, IDS_PROPS_TITLE_STRIKE_OUT, "PPanelAppearMarkup"},
    {"Underline", nullptr, IDS_PROPS_TITLE_UNDERLINE, "PPanelAppearMarkup"},
    {"Squiggly", nullptr, IDS_PROPS_TITLE_UNDERLINE, "PPanelAppearMarkup"},
    {"Circle", nullptr, IDS_PROPS_TITLE_CIRCLE, "PPanelAppearRegion"},
    {"Square", nullptr, IDS_PROPS_TITLE_SQUARE, "PPanelAppearRegion"},
    {"Polygon", nullptr, IDS_PROPS_TITLE_POLYGON, "PPanelAppearRegion"},
    {"FreeText", "FreeText", IDS_PROPS_TITLE_FREE_TEXT, "PPanelAppearFreeText"},
    {"FreeText", "FreeTextCallout", IDS_PROPS_TITLE_FREE_TEXT_CALLOUT,
     "PPanelAppearFreeTextCallout"},
    {"FreeText", nullptr, IDS_PROPS_TITLE_GENERIC, nullptr},
    {"FileAttachment", nullptr, IDS_PROPS_TITLE_FILE_ATTACH, "PPanelAppearFileAttach"},
    {"Sound", nullptr, IDS_PROPS_TITLE_SOUND, "PPanelAppearSound"},
    {"Text", nullptr, IDS_PROPS_TITLE_NOTE, "PPanelAppearText"},
    {"Ink", nullptr, IDS_PROPS_TITLE_INK, "PPanelAppearInk"},
    {"Line", "Line", IDS_PROPS_TITLE_LINE, "PPanelAppearLine"},
    {"Line", "LineArrow", IDS_PROPS_TITLE_LINE, "PPanelAppearLine"},
    {"Line", "LineDimension", IDS_PROPS_TITLE_LINE_DIMENSION, "PPanelAppearLineDimension"},
    {"Line", nullptr, IDS_PROPS_TITLE_GENERIC, nullptr},
    {"PolyLine", nullptr, IDS_PROPS_TITLE_POLYLINE, "PPanelAppearLine"},
    {"Stamp", nullptr, IDS_PROPS_TITLE_STAMP, "PPanelAppearStamp"},
    {"Redact", nullptr, IDS_PROPS_TITLE_REDACT, "PPanelAppearRedact"},
};

// A null atom or a null text becomes an empty string, so strcmp in Named does not receive a null
// pointer.
const char* NameOf(SXAtom atom) {
  const char* name = atom == kNullAtom ? nullptr : gHost.core->AtomText(atom);
  return name == nullptr ? "" : name;
}

bool Named(SXAtom atom, const char* name) { return std::strcmp(NameOf(atom), name) == 0; }

}  // namespace

PanelSet PanelSetOfSelection(const std::vector<CPDAnnot*>& selection) {
  PanelSet set{IDS_PROPS_TITLE_GENERIC, {}};
  if (selection.empty()) return set;
  const SXAtom subtype = selection.front()->GetSubtype();
  const SXAtom intent = selection.front()->GetIntent();
  bool alike = true;
  for (CPDAnnot* annot : selection)
    alike = alike && annot->GetSubtype() == subtype && annot->GetIntent() == intent;
  if (alike) {
    for (const KindRow& row : kKinds) {
      if (!Named(subtype, row.subtype)) continue;
      if (row.intent != nullptr && !Named(intent, row.intent)) continue;
      set.title = row.title;
      if (row.appearance != nullptr) set.panels.push_back(row.appearance);
      break;
    }
    // Also reached when no row matched, with the generic title kept. Two Squares give region and
    // General; a single Square gets the history tab as well.
    set.panels.push_back(kGeneral);
    if (selection.size() == 1) set.panels.push_back(kHistory);
    return set;
  }
  bool underlines = true;
  for (CPDAnnot* annot : selection) {
    // A typewriter text box has no appearance the others could share.
    if (Named(annot->GetSubtype(), "FreeText") && Named(annot->GetIntent(), "FreeTextTypewriter")) {
      // One such box anywhere in a mixed selection is enough to leave General alone.
      set.panels = {kGeneral};
      return set;
    }
    underlines = underlines && (Named(annot->GetSubtype(), "Squiggly") ||
                                Named(annot->GetSubtype(), "Underline"));
  }
  // Underline with Squiggly gives the markup tab, which can switch between the two; Underline with
  // Highlight gives the generic one.
  set.panels = {underlines ? "PPanelAppearMarkup" : "PPanelAppearGeneric", kGeneral};
  return set;
}

}  // namespace vidadi
