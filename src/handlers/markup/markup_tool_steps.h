#pragma once
// Start-up and shutdown of the text-markup and text-edit tools, one member
// of the family at a time.

namespace vidadi {

class CVXTextEditsTool;
class CVXTextMarkupTool;

/// Makes a member of the family by its type ("Squiggly", "Highlight",
/// "HighlightNote", "Underline", "StrikeOut"): its handler, its tool and
/// its buttons, those it has.
bool InitTextMarkupMember(const char* type);
/// Destroys the member's tool (its buttons and handler go with the shelves).
bool DestroyTextMarkupMember(const char* type);
/// The Caret handler.
bool InitCaretHandler();
/// The Text Edits tool and its button.
bool InitTextEditsTool();
bool DestroyTextEditsTool();
/// The text selection menu's comment items.
bool InitSelectionMenu();

/// A tool of the family by its type ("Highlight", "StrikeOut", ...), or null.
CVXTextMarkupTool* FindTextMarkupTool(const char* type);
/// The Text Edits tool, or null before start-up and after shutdown.
CVXTextEditsTool* TextEditsTool();

}  // namespace vidadi
