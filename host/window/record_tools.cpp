// Plug-ins' tools in a window: each gets a command and joins the tool
// group (its button is the plug-in's, on the plug-in's toolbars); a
// withdrawn record leaves no tool or command behind.
#include <QAction>
#include <QActionGroup>

#include "host/viewer/pages/page_canvas.h"
#include "host/viewer/tools/record_tool.h"
#include "host/window/viewer_window.h"

namespace verdant {

void ViewerWindow::AddRecordTool(VerdToolRecord* record) {
  auto tool = std::make_unique<RecordTool>(record);
  const std::string name = tool->name();
  if (tools_.Find(name) != nullptr) return;  // a type can have one tool
  QAction* action = AddCommand(kToolPrefix + name, QString::fromStdString(tool->label()), {},
                               [this, name] { tools_.Activate(name); });
  action->setCheckable(true);
  toolGroup_->addAction(action);
  tools_.Add(std::move(tool));
  Refresh();
}

void ViewerWindow::RemoveRecordTool(VerdToolRecord* record) {
  for (const auto& tool : tools_.tools()) {
    const auto* recordTool = dynamic_cast<const RecordTool*>(tool.get());
    if (recordTool == nullptr || recordTool->record() != record) continue;
    const std::string name = tool->name();
    tools_.Remove(name);
    const auto command = commands_.find(kToolPrefix + name);
    if (command != commands_.end()) {
      delete command->second;
      commands_.erase(command);
    }
    Refresh();
    return;
  }
}

VerdToolRecord* ViewerWindow::activeToolRecord() const {
  const auto* tool = dynamic_cast<const RecordTool*>(&tools_.active());
  return tool != nullptr ? tool->record() : nullptr;
}

bool ViewerWindow::ActivateToolRecord(VerdToolRecord* record, bool persistent) {
  if (record == nullptr) return tools_.Activate(tools_.defaultTool().name(), persistent);
  for (const auto& tool : tools_.tools()) {
    const auto* recordTool = dynamic_cast<const RecordTool*>(tool.get());
    if (recordTool != nullptr && recordTool->record() == record)
      return tools_.Activate(tool->name(), persistent);
  }
  return false;
}

}  // namespace verdant
