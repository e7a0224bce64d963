/*
 * Keeps one borrowed chooser pointer for the whole process and turns a failed choice by name into
 * a raised error.
 */
#include "host/bars/toolbars/tool_choice.h"

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {
ToolChooser* gChooser = nullptr;
}  // namespace

void SetToolChooser(ToolChooser* chooser) { gChooser = chooser; }

ToolChooser* CurrentToolChooser() { return gChooser; }

void ChooseTool(const std::string& name) {
  if (gChooser == nullptr)
    RaiseError(kErrGeneral, "choosing the tool \"" + name + "\": there is no window");
  // The choice is persistent here; ActivateToolOfType leaves that to its caller.
  if (!gChooser->Choose(name, true))
    RaiseError(kErrBadParameter, "choosing a tool: there is no tool named \"" + name + "\"");
}

}  // namespace verdant
