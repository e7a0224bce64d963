#pragma once
// The spelling part of a comment editor's context menu: for a misspelt word
// under the pointer, its suggestions at the top; choosing one replaces the
// word as typing would.

class QMenu;
class QPlainTextEdit;
class QPoint;

namespace verdant::spelling {

/// How many suggestions the menu offers at most.
inline constexpr int kMenuSuggestions = 6;

/// Adds the suggestions for the word at `at` (the editor's viewport
/// coordinates) to the top of the menu; nothing for a correct word.
void AddSpellingSuggestions(QMenu& menu, QPlainTextEdit& editor, const QPoint& at);

}  // namespace verdant::spelling
