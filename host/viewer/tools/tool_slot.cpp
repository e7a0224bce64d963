/*
 * Owns the tools and keeps plain pointers to the active, previous and default ones, which survive
 * growth of the vector because it holds unique_ptrs. A tool must have been added before active()
 * or defaultTool() is called, as both dereference their pointer.
 */
#include "host/viewer/tools/tool_slot.h"

#include <algorithm>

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

bool ToolSlot::Activate(const std::string& name, bool persistent) {
  ViewTool* tool = Find(name);
  if (tool == nullptr) return false;
  if (tool != active_) Switch(tool, persistent);
  return true;
}

// active_ already names the new tool when the old one hears Deactivated; onChange_ runs last,
// after both were told.
void ToolSlot::Switch(ViewTool* tool, bool persistent) {
  ViewTool* old = active_;
  previous_ = old;
  active_ = tool;
  if (old != nullptr) old->Deactivated();
  tool->Activated(persistent);
  if (onChange_) onChange_();
}

void ToolSlot::Remove(const std::string& name) {
  const auto found = std::find_if(tools_.begin(), tools_.end(),
                                  [&](const auto& tool) { return tool->name() == name; });
  if (found == tools_.end() || found->get() == default_) return;
  ViewTool* gone = found->get();
  if (active_ == gone) Switch(default_, false);
  // The switch just above made the removed tool the previous one, so this must come after it and
  // before the erase.
  if (previous_ == gone) previous_ = nullptr;
  tools_.erase(found);
}

bool ToolSlot::set_default(const std::string& name) {
  ViewTool* tool = Find(name);
  if (tool == nullptr) return false;
  default_ = tool;
  return true;
}

}  // namespace verdant
