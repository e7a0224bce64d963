#pragma once
// The tool buttons the plug-in keeps: a tool hands its button over when it
// registers, and the buttons go, their host buttons released, at unload.

#include <memory>
#include <vector>

#include "vx_tool_button.h"

namespace vidadi {

/// Keeps the button until unload and answers it.
CVXToolButton* AdoptToolButton(std::unique_ptr<CVXToolButton> button);
/// The buttons kept, in the order handed over.
const std::vector<std::unique_ptr<CVXToolButton>>& ShelvedToolButtons();
/// The unload step: destroys every kept button (answers true).
bool DestroyToolButtons();

}  // namespace vidadi
