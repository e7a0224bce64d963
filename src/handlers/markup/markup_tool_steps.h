#pragma once
// Start-up and shutdown of the text-markup and text-edit tools.

namespace vidadi {

class CVXTextEditsTool;
class CVXTextMarkupTool;

/// Makes the tools, then the buttons of Highlight, Underline and Strike Out.
bool InitTextMarkupTools();
bool DestroyTextMarkupTools();

/// A tool of the family by its type ("Highlight", "StrikeOut", ...), or null.
CVXTextMarkupTool* FindTextMarkupTool(const char* type);
/// The Text Edits tool, or null before start-up and after shutdown.
CVXTextEditsTool* TextEditsTool();

}  // namespace vidadi
