#pragma once
// CVXCaret: the Caret comment in the page view. A caret that heads a group
// with just one StrikeOut (made as a replacement) stands for both: it shows
// the replacement's icon, and selected, the struck text's outline with its
// own.

#include "handlers/markup/vx_text_markup_handler.h"

namespace vidadi {

class CVXCaret final : public CVXTextMarkupHandler {
 public:
  static constexpr const char* kReplaceIconName = "A_TextEditDyn_Lg_N.png";
  static constexpr const char* kReplaceHugeIconName = "A_TextEditDyn_83x83_N.bundle";

  CVXCaret();

  VerdIcon GetAnnotIcon(PDAnnot annot, std::int32_t size) override;
  void BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>& handles, HandlePage& page) override;
};

/// The StrikeOut a replacement caret stands for, or null when `caret` is
/// not one: a Caret with intent "Replace", first of a group whose only
/// other member is a StrikeOut.
PDAnnot ReplacedStrikeOut(CPDAnnot& caret);

}  // namespace vidadi
