// Spelling with the installed dictionary: misspelt words are found,
// underlined in an editor and corrected from its context menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include "host/media/spelling/spell_checker.h"
#include "host/media/spelling/spelling_highlighter.h"
#include "host/media/spelling/spelling_menu.h"
#include "tests/support/needs/machine_needs.h"

namespace verdant::spelling {
namespace {

// Checks spelling from the dictionary lookup up to the editor that shows it. App creates the
// QApplication on first use and hands the same one back afterwards, because Qt allows one per
// process and widgets need it to exist first. The fixture starts it before asking for the
// dictionary. One test questions the checker directly; the other follows a misspelt word from the
// document's layout formats to the menu action that replaces it.
QApplication& App() {
  // QApplication keeps a reference to argc and uses argv for its whole life, so these are static.
  static int argc = 1;
  static char name[] = "verdant_media_tests";
  static char* argv[] = {name, nullptr};
  // Qt picks its platform while the application is constructed, so this has to come before the
  // next line.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

class SpellingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    VIDADI_NEEDS(SpellChecker::Instance().HasDictionary(), "the en_US dictionary",
                 "hunspell-en-us");
  }
  const SpellChecker& checker = SpellChecker::Instance();
};

TEST_F(SpellingTest, FindsMisspeltWordsAndSuggestsTheRightOne) {
  const QString text = QStringLiteral("We don't recieve the figures on 12 May; re-check them.");
  const std::vector<WordSpan> wrong = checker.Misspellings(text);
  ASSERT_EQ(wrong.size(), 1u) << "contractions, numbers and hyphenated words pass";
  EXPECT_EQ(text.mid(wrong[0].start, wrong[0].length), QStringLiteral("recieve"));
  EXPECT_TRUE(
      checker.Suggestions(QStringLiteral("recieve"), 5).contains(QStringLiteral("receive")));
  EXPECT_TRUE(checker.IsCorrect(QStringLiteral("don\u2019t"))) << "a typographic apostrophe";
}

TEST_F(SpellingTest, AnEditorUnderlinesTheWordAndItsMenuCorrectsIt) {
  QPlainTextEdit editor;
  new SpellingHighlighter(editor.document());
  editor.setPlainText(QStringLiteral("recieve it"));
  editor.resize(300, 100);
  editor.show();

  const QList<QTextLayout::FormatRange> formats =
      editor.document()->firstBlock().layout()->formats();
  ASSERT_EQ(formats.size(), 1);
  EXPECT_EQ(formats[0].start, 0);
  // "recieve" fills positions 0 to 6; "it" is spelt correctly and adds no second range.
  EXPECT_EQ(formats[0].length, 7);
  EXPECT_EQ(formats[0].format.underlineStyle(), QTextCharFormat::SpellCheckUnderline);

  QMenu menu;
  menu.addAction(QStringLiteral("Copy"));
  const QRect word = editor.cursorRect(QTextCursor(editor.document()->findBlockByNumber(0)));
  // The cursor rectangle is a thin bar at the start of the block, so a few pixels to the right
  // lands inside the first word.
  AddSpellingSuggestions(menu, editor, editor.cursorForPosition(word.center() + QPoint(4, 0)));
  ASSERT_GT(menu.actions().size(), 2);
  QAction* first = menu.actions().front();
  EXPECT_EQ(first->text(), QStringLiteral("receive"));
  EXPECT_EQ(menu.actions().back()->text(), QStringLiteral("Copy")) << "the editor's own items stay";
  first->trigger();
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("receive it"));

  QMenu correct;
  AddSpellingSuggestions(correct, editor, editor.cursorForPosition(editor.cursorRect().center()));
  EXPECT_TRUE(correct.actions().isEmpty()) << "a correct word offers nothing";
}

}  // namespace
}  // namespace verdant::spelling
