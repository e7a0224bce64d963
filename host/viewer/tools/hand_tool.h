#pragma once
// The "Hand": dragging moves the pages with the pointer.

#include <optional>

#include "host/viewer/tools/view_tool.h"

namespace verdant {

class HandTool : public ViewTool {
 public:
  std::string name() const override { return "Hand"; }
  std::string label() const override { return "Hand"; }
  QCursor cursor() const override;
  void Press(const ToolPointer& pointer, ToolHost& host) override;
  void Move(const ToolPointer& pointer, ToolHost& host) override;
  void Release(const ToolPointer& pointer, ToolHost& host) override;

 private:
  std::optional<QPointF> grip_;  // where the pointer held the view last
};

}  // namespace verdant
