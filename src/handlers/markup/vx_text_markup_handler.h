#pragma once
// The comments made over page text in the page view: Highlight, Underline,
// StrikeOut, Squiggly and Caret. They are selected and opened like other
// comments but never dragged, since they belong to their text, and show
// no status icon for having contents (their contents are the text).

#include "core/host/cached_atom.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"

namespace vidadi {

/// What one handler of the family differs in.
struct MarkupHandlerTraits {
  const char* subtype;
  StringId displayName;
  const char* icon;
  StringId typeText;
};

class CVXTextMarkupHandler : public CVXAnnotAnnotHandler {
 public:
  static constexpr std::uint8_t kHandlerFlags = 0xC2;

  /// Registers the handler record.
  explicit CVXTextMarkupHandler(const MarkupHandlerTraits& traits);

  SXAtom GetType() override { return type_.Get(); }
  StringId DisplayNameId() override { return traits_.displayName; }
  const char* IconName() override { return traits_.icon; }
  std::uint8_t GetHandlerFlags() override { return kHandlerFlags; }
  void GetTypeText(CPDAnnot& annot, CHostText& out) override;
  bool AccessibleLabel(CPDAnnot& annot, CHostText& text) override;
  /// Selected, it shows an outline of each quad (a caret: of its box) and
  /// no handles: it is not resized.
  void BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>& handles, HandlePage& page) override;

 protected:
  /// The annotation's quads, or its box as one when it has none.
  static std::vector<FixedQuad> OutlineQuads(CPDAnnot& annot);
  /// Gives the page's handle group an outline of each quad.
  static void ShowQuads(HandlePage& page, const std::vector<FixedQuad>& quads);

 private:
  MarkupHandlerTraits traits_;
  CachedAtom type_;
};

}  // namespace vidadi
