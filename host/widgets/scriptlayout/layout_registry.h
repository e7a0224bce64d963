#pragma once
// Layouts that plug-ins hand over as text, kept by name until replaced.

#include <string>

#include "host/widgets/scriptlayout/layout_text.h"

namespace verdant::widgets::layout {

/// Reads the text and keeps it under the name; raises kErrGeneral (from
/// ReadLayoutText) for text that does not read, keeping what was there.
void RegisterLayout(const std::string& name, const std::string& text);
/// The layout of a name, or null.
const Element* FindLayout(const std::string& name);

}  // namespace verdant::widgets::layout
