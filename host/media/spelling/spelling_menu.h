#pragma once
// The spelling part of a comment editor's context menu: for a misspelt word
// under the pointer, its suggestions at the top; choosing one replaces the
// word as typing would.

class QMenu;
class QObject;
class QTextCursor;

namespace verdant::spelling {

/// How many suggestions the menu offers at most.
inline constexpr int kMenuSuggestions = 6;

/// Adds the suggestions for the word at `under` (the editor's cursor for the
/// pointer's place) to the top of the menu; nothing for a correct word. A
/// choice replaces the word in the cursor's document while `editor` lives.
void AddSpellingSuggestions(QMenu& menu, QObject& editor, const QTextCursor& under);

}  // namespace verdant::spelling
