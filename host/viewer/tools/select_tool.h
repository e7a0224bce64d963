#pragma once
// The "Select" tool, the default: the plain pointer. What it selects comes
// with the comments it will select.

#include "view_tool.h"

namespace verdant {

class SelectTool : public ViewTool {
 public:
  std::string name() const override { return "Select"; }
  std::string label() const override { return "Select"; }
  QCursor cursor() const override { return Qt::ArrowCursor; }
  void Press(const ToolPointer&, ToolHost&) override {}
  void Move(const ToolPointer&, ToolHost&) override {}
  void Release(const ToolPointer&, ToolHost&) override {}
};

}  // namespace verdant
