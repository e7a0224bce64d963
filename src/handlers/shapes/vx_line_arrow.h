#pragma once
// CVXLineArrow: the Arrow tool. It makes Line comments of the intent
// "LineArrow", drawn in the arrow's stored style; once made, CVXLine
// handles them. By default it is used for one arrow, then hands back.

#include "handlers/shapes/vx_line_tool_base.h"

namespace vidadi {

class CVXLineArrow : public CVXLineToolBase {
 public:
  /// Registers the tool record.
  CVXLineArrow();

  SXAtom GetType() override { return intent(); }
  bool DefaultSticky() override { return false; }
};

}  // namespace vidadi
