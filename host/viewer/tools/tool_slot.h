#pragma once
// The tools a window knows and the one that is active. The default tool is
// active when nothing else is chosen.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "view_tool.h"

namespace verdant {

class ToolSlot {
 public:
  /// Adds a tool; the first one added is the default until set_default.
  void Add(std::unique_ptr<ViewTool> tool);
  /// Makes the named tool active; false, changing nothing, for an unknown name.
  bool Activate(const std::string& name);
  /// Makes the previous tool active again (the default when there was none).
  void ActivatePrevious();
  bool set_default(const std::string& name);

  ViewTool& active() const { return *active_; }
  ViewTool& defaultTool() const { return *default_; }
  ViewTool* Find(const std::string& name) const;
  const std::vector<std::unique_ptr<ViewTool>>& tools() const { return tools_; }

  /// Called after the active tool changed.
  void set_onChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

 private:
  std::vector<std::unique_ptr<ViewTool>> tools_;
  ViewTool* active_ = nullptr;
  ViewTool* previous_ = nullptr;
  ViewTool* default_ = nullptr;
  std::function<void()> onChange_;
};

}  // namespace verdant
