/*
 * Puts corrections for the misspelt word under the pointer at the top of a context menu. The
 * cursor's whole block is checked, and the matching span is turned into document positions that
 * each action keeps until it is triggered.
 */
#include "host/media/spelling/spelling_menu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "host/media/spelling/spell_checker.h"

namespace verdant::spelling {

void AddSpellingSuggestions(QMenu& menu, QObject& editor, const QTextCursor& under) {
  const QTextBlock block = under.block();
  const qsizetype column = under.positionInBlock();
  const SpellChecker& checker = SpellChecker::Instance();
  for (const WordSpan& word : checker.Misspellings(block.text())) {
    // Both ends count: a word at 4 with length 3 matches columns 4 to 7, so a cursor just behind
    // the last letter still finds it.
    if (column < word.start || column > word.start + word.length) continue;
    const int from = block.position() + static_cast<int>(word.start);
    const int to = from + static_cast<int>(word.length);
    const QStringList suggestions =
        checker.Suggestions(block.text().mid(word.start, word.length), kMenuSuggestions);
    // Inserting before the old first action keeps the suggestions in order; with null, for an
    // empty menu, Qt appends.
    QAction* first = menu.actions().isEmpty() ? nullptr : menu.actions().front();
    if (suggestions.isEmpty()) {
      QAction* none = new QAction(QStringLiteral("No Spelling Suggestions"), &menu);
      none->setEnabled(false);
      menu.insertAction(first, none);
    }
    QPointer<QTextDocument> target(under.document());
    for (const QString& suggestion : suggestions) {
      QAction* choice = new QAction(suggestion, &menu);
      choice->setObjectName(QStringLiteral("spellingSuggestion"));
      QObject::connect(choice, &QAction::triggered, &editor, [target, from, to, suggestion] {
        if (target == nullptr) return;
        QTextCursor cursor(target.data());
        cursor.setPosition(from);
        // Keeping the anchor selects the word, so insertText replaces it.
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.insertText(suggestion);
      });
      menu.insertAction(first, choice);
    }
    menu.insertSeparator(first);
    return;
  }
}

}  // namespace verdant::spelling
