#pragma once
// The tools a window knows and the one that is active. The default tool is
// active when nothing else is chosen.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/viewer/tools/view_tool.h"

namespace verdant {

class ToolSlot {
 public:
  /// Adds a tool; the first one added is the default until set_default.
  void Add(std::unique_ptr<ViewTool> tool);
  /// Makes the named tool active; false, changing nothing, for an unknown name.
  bool Activate(const std::string& name, bool persistent = false);
  /// Removes a tool; the default takes over when it was active.
  void Remove(const std::string& name);
  bool set_default(const std::string& name);

  ViewTool& active() const { return *active_; }
  ViewTool& defaultTool() const { return *default_; }
  /// The tool that was active before the active one, or null.
  ViewTool* previous() const { return previous_; }
  ViewTool* Find(const std::string& name) const;
  const std::vector<std::unique_ptr<ViewTool>>& tools() const { return tools_; }

  /// Called after the active tool changed.
  void set_onChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

 private:
  void Switch(ViewTool* tool, bool persistent);

  std::vector<std::unique_ptr<ViewTool>> tools_;
  ViewTool* active_ = nullptr;
  ViewTool* previous_ = nullptr;
  ViewTool* default_ = nullptr;
  std::function<void()> onChange_;
};

}  // namespace verdant
