#pragma once
// The tool buttons the plug-in keeps: a tool hands its button over when it
// registers, and the buttons go, their host buttons released, at unload.
// Each button carries the label in force when it was handed over, so that
// one unload step can destroy what one start-up step made.

#include <memory>
#include <string_view>
#include <vector>

#include "handlers/tools/vx_tool_button.h"

namespace vidadi {

/// Keeps the button until unload and answers it.
CVXToolButton* AdoptToolButton(std::unique_ptr<CVXToolButton> button);
/// The buttons kept, in the order handed over.
const std::vector<std::unique_ptr<CVXToolButton>>& ShelvedToolButtons();
/// The label of the buttons handed over from now on (a static text; empty
/// for none).
void SetToolButtonLabel(std::string_view label);
/// Destroys the kept buttons of that label, the last handed over first
/// (answers true).
bool DestroyToolButtonsLabelled(std::string_view label);
/// Destroys every kept button (answers true).
bool DestroyToolButtons();

}  // namespace vidadi
