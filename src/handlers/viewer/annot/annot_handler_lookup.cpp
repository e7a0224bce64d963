/*
 * Narrows the general handler lookups to the shared annotation handler class, and maps tool atoms
 * to fixed numbers. The tool names are interned into an array parallel to the name list, so an
 * atom's index there is the tool's code, and the yes-or-no test on a tool is built on the same
 * search.
 */
#include "handlers/viewer/annot/annot_handler_lookup.h"

#include <array>

#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"

namespace vidadi {

namespace {

// The commenting tools, in the order that gives their numbers.
constexpr std::array kCommentToolNames{
    "Hand",
    "Select",
    "Ink",
    "EraseInk",
    "Line",
    "LineArrow",
    "Circle",
    "Square",
    "PolyLine",
    "Polygon",
    "PolygonCloud",
    "SquareCloud",
    "Squiggly",
    "FileAttachment",
    "Sound",
    "Caret",
    "HighlightNote",
    "Highlight",
    "StrikeOut",
    "RedactText",
    "RedactContent",
    "Underline",
    "TextEdits",
    "Text",
    "FreeText",
    "FreeTextCallout",
    "FreeTextTypewriter",
    "StampFromClipboard",
    "Stamp",
    "MeasureLine",
    "MeasurePolygon",
    "MeasurePolyline",
};

/// Interned once, on first use.
const std::array<SXAtom, kCommentToolNames.size()>& CommentToolAtoms() {
  // Interning goes through the host's core table, which must be in place before the first call;
  // later searches then compare atoms, not strings.
  static const auto atoms = [] {
    std::array<SXAtom, kCommentToolNames.size()> interned{};
    for (std::size_t i = 0; i < kCommentToolNames.size(); ++i)
      interned[i] = gHost.core->InternAtom(kCommentToolNames[i]);
    return interned;
  }();
  return atoms;
}

}  // namespace

CVXAnnotAnnotHandler* FindAnnotHandlerByType(SXAtom subtype) {
  // The cast gives null both for a null handler and for one of another class.
  return dynamic_cast<CVXAnnotAnnotHandler*>(CVXAnnotHandler::FromType(subtype));
}

CVXAnnotAnnotHandler* FindAnnotHandlerForAnnot(PDAnnot annot) {
  return dynamic_cast<CVXAnnotAnnotHandler*>(CVXAnnotHandler::FromAnnot(annot));
}

// Hand has code 0, so the test is for not negative rather than for nonzero.
bool IsAnnotToolName(SXAtom tool) { return GetCommentToolCode(tool) >= 0; }

std::int32_t GetCommentToolCode(SXAtom tool) {
  if (tool == kNullAtom) return -1;
  const auto& atoms = CommentToolAtoms();
  for (std::size_t i = 0; i < atoms.size(); ++i)
    if (atoms[i] == tool) return static_cast<std::int32_t>(i);
  return -1;
}

}  // namespace vidadi
