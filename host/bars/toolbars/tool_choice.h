#pragma once
// Choosing a window's tool by name, for scripts and for plug-in tools that
// hand back to the tool used before them. The window mode installs the
// front window's chooser; a run without a window has none.

#include <string>

namespace verdant {

class ToolChooser {
 public:
  virtual ~ToolChooser() = default;
  /// Makes the named tool active in the front window; false when no tool
  /// of the window has that name or nothing can be chosen now.
  virtual bool Choose(const std::string& name, bool persistent) = 0;
  /// The name of the tool that was active before the active one, or empty.
  virtual std::string PreviousName() const = 0;
};

/// Installs (null: removes) the chooser; the caller keeps it alive.
void SetToolChooser(ToolChooser* chooser);
/// The installed chooser, or null.
ToolChooser* CurrentToolChooser();
/// Chooses the tool: kErrGeneral without a window, kErrBadParameter for a
/// name no tool has.
void ChooseTool(const std::string& name);

}  // namespace verdant
