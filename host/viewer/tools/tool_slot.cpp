#include "tool_slot.h"

namespace verdant {

void ToolSlot::Add(std::unique_ptr<ViewTool> tool) {
  tools_.push_back(std::move(tool));
  if (default_ == nullptr) default_ = active_ = tools_.back().get();
}

ViewTool* ToolSlot::Find(const std::string& name) const {
  for (const auto& tool : tools_)
    if (tool->name() == name) return tool.get();
  return nullptr;
}

bool ToolSlot::Activate(const std::string& name) {
  ViewTool* tool = Find(name);
  if (tool == nullptr) return false;
  if (tool != active_) {
    previous_ = active_;
    active_ = tool;
    if (onChange_) onChange_();
  }
  return true;
}

void ToolSlot::ActivatePrevious() {
  ViewTool* back = previous_ != nullptr ? previous_ : default_;
  if (back == nullptr || back == active_) return;
  previous_ = active_;
  active_ = back;
  if (onChange_) onChange_();
}

bool ToolSlot::set_default(const std::string& name) {
  ViewTool* tool = Find(name);
  if (tool == nullptr) return false;
  default_ = tool;
  return true;
}

}  // namespace verdant
