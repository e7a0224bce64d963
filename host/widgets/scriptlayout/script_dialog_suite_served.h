#pragma once
// The suite of dialogs built from layout text, handed out by the basic suite.

#include "verd_script_dialog_suite.h"

namespace verdant::widgets {

const ZDMScriptDialogSuite& ScriptDialogSuite();

}  // namespace verdant::widgets
