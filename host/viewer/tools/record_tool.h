#pragma once
// A plug-in's tool in the window: hands presses, hovering and activation to
// the plug-in's tool record in device pixels of the page view.

#include "host/viewer/tools/view_tool.h"
#include "verd_tool_record.h"

namespace verdant {

class RecordTool : public ViewTool {
 public:
  /// Named for the record's type atom; the record must be registered.
  explicit RecordTool(VerdToolRecord* record);

  VerdToolRecord* record() const { return record_; }
  /// The command-free name of a record's tool.
  static std::string NameOf(VerdToolRecord* record);

  std::string name() const override { return name_; }
  std::string label() const override { return name_; }
  QCursor cursor() const override { return Qt::CrossCursor; }
  void Press(const ToolPointer& pointer, ToolHost& host) override;
  void Move(const ToolPointer&, ToolHost&) override {}
  void Release(const ToolPointer&, ToolHost&) override {}
  void Hover(const ToolPointer& pointer, ToolHost& host) override;
  void Left() override;
  void Activated(bool persistent) override;
  void Deactivated() override;
  /// Whether the record used the last press (a declined one goes on to the
  /// comment under the pointer), and set the cursor on the last hover.
  bool pressUsed() const { return pressUsed_; }
  bool cursorSet() const { return cursorSet_; }

 private:
  VerdToolRecord* record_;
  std::string name_;
  bool pressUsed_ = false;
  bool cursorSet_ = false;
};

}  // namespace verdant
