#pragma once
// The text-markup tools: Highlight, HighlightNote (a highlight whose pop-up
// opens at once), Underline, StrikeOut and Squiggly. A press selects text
// through the host (two clicks the word, three the line, a drag what it
// passes); letting go marks what was selected, one comment per page.

#include <optional>

#include "core/host/cached_atom.h"
#include "handlers/markup/markup_creation.h"
#include "handlers/tools/vx_annot_tool.h"

namespace vidadi {

/// What one tool of the family differs in.
struct MarkupToolTraits {
  const char* toolType;  // the tool's type, also the comments' intent
  const char* subtype;   // of the comments it makes
  MarkupPopup popup;
  bool sticky;  // the default of "keep the tool"
  std::optional<StringId> subject;
};

class CVXTextMarkupTool : public CVXAnnotTool {
 public:
  /// Registers the tool record.
  explicit CVXTextMarkupTool(const MarkupToolTraits& traits);

  SXAtom GetType() override { return type_.Get(); }
  SXAtom GetAnnotType() override { return subtype_.Get(); }
  bool DefaultSticky() override { return traits_.sticky; }
  std::optional<CHostText> GetSubjectText() override;
  /// The text-marking cursor, unless the host set one (over a comment).
  bool AdjustCursor(VXPageView pageView, double x, double y) override;
  bool DoClick(const PagePointer& press) override;

  /// Marks the document's selected text; nothing without a selection.
  void CreateFromSelection(VXDoc doc);
  /// The same on the front document, when its comments may be changed.
  void CreateFromFrontSelection();

 private:
  MarkupToolTraits traits_;
  CachedAtom type_;
  CachedAtom subtype_;
};

}  // namespace vidadi
