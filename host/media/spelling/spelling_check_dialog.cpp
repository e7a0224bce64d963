/*
 * Checks the comments of a document, with a modal dialog for each misspelt word.
 * CheckCommentSpelling gives CheckWithClient a callback that opens Ask; Ask blocks until the
 * dialog closes and returns the decision that steers the loop. An error inside the check makes
 * RunGuarded answer false, and then no closing message follows. Stopping is no error: the message
 * still appears, with the corrections made up to then.
 */
#include "host/media/spelling/spelling_check_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/guard/event_guard.h"
#include "host/media/spelling/spell_clients.h"

namespace verdant::spelling {

namespace {

constexpr qsizetype kContextUnits = 40;  // of the text shown around the word

/// The word in its sentence, the word in bold.
QString InContext(const QString& text, qsizetype start, qsizetype length) {
  // Both ends are clamped to the text. A word of 5 units at 50 in a text of 200 shows units 10 to
  // 95 with an ellipsis on both sides; a word at 10 shows the text from 0, with none in front.
  const qsizetype from = std::max<qsizetype>(0, start - kContextUnits);
  const qsizetype to = std::min(text.size(), start + length + kContextUnits);
  // The three pieces are escaped separately because the label shows rich text: a "<" in the
  // comment must appear as a character, while the bold tags must stay tags.
  return (from > 0 ? QStringLiteral("\u2026") : QString()) +
         text.mid(from, start - from).toHtmlEscaped() + QStringLiteral("<b>") +
         text.mid(start, length).toHtmlEscaped() + QStringLiteral("</b>") +
         text.mid(start + length, to - start - length).toHtmlEscaped() +
         (to < text.size() ? QStringLiteral("\u2026") : QString());
}

SpellingDecision Ask(QWidget* window, const QString& text, qsizetype start, qsizetype length,
                     const QStringList& suggestions) {
  QDialog dialog(window);
  dialog.setObjectName(QStringLiteral("spellingDialog"));
  dialog.setWindowTitle(QStringLiteral("Check Spelling"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* word =
      new QLabel(QStringLiteral("Not in the dictionary: ") + InContext(text, start, length));
  word->setObjectName(QStringLiteral("spellingWord"));
  word->setTextFormat(Qt::RichText);
  word->setWordWrap(true);
  layout->addWidget(word);
  auto* list = new QListWidget;
  list->setObjectName(QStringLiteral("spellingSuggestions"));
  list->addItems(suggestions);
  layout->addWidget(list);
  // Without suggestions the field starts with the misspelt word itself, ready for editing.
  auto* replacement =
      new QLineEdit(suggestions.isEmpty() ? text.mid(start, length) : suggestions.front());
  replacement->setObjectName(QStringLiteral("spellingReplacement"));
  layout->addWidget(replacement);
  // Connected before the first row is selected. The list only fills the field; Change reads the
  // field alone, so typed text wins over the selected row.
  QObject::connect(list, &QListWidget::currentTextChanged, replacement, &QLineEdit::setText);
  if (!suggestions.isEmpty()) list->setCurrentRow(0);

  auto* buttons = new QDialogButtonBox;
  QPushButton* change = buttons->addButton(QStringLiteral("Change"), QDialogButtonBox::AcceptRole);
  change->setObjectName(QStringLiteral("spellingChange"));
  QPushButton* ignore = buttons->addButton(QStringLiteral("Ignore"), QDialogButtonBox::ActionRole);
  ignore->setObjectName(QStringLiteral("spellingIgnore"));
  QPushButton* stop = buttons->addButton(QStringLiteral("Stop"), QDialogButtonBox::RejectRole);
  stop->setObjectName(QStringLiteral("spellingStop"));
  layout->addWidget(buttons);
  // Starting from kStop makes Escape and closing the window end the whole check, just as the Stop
  // button does. Change and Ignore overwrite it before they close the dialog.
  SpellingDecision decision{SpellingDecision::Kind::kStop, {}};
  QObject::connect(change, &QPushButton::clicked, &dialog, [&] {
    decision = {SpellingDecision::Kind::kChange, replacement->text()};
    dialog.accept();
  });
  // The button box's own signals are not connected, so each button closes the dialog through its
  // clicked handler, whatever its role.
  QObject::connect(ignore, &QPushButton::clicked, &dialog, [&] {
    decision = {SpellingDecision::Kind::kIgnore, {}};
    dialog.accept();
  });
  QObject::connect(stop, &QPushButton::clicked, &dialog, &QDialog::reject);
  change->setDefault(true);
  dialog.exec();
  return decision;
}

}  // namespace

bool CanCheckComments() { return AllCommentsClient() != nullptr; }

void CheckCommentSpelling(QWidget* window, VXDoc doc, std::int32_t pageCount) {
  SpellClient* client = AllCommentsClient();
  if (client == nullptr || doc == nullptr) return;
  int changes = 0;
  const bool done = RunGuarded(window, "The spelling could not be checked", [&] {
    changes = CheckWithClient(*client, doc, pageCount,
                              [window](const QString& text, qsizetype start, qsizetype length,
                                       const QStringList& suggestions) {
                                return Ask(window, text, start, length, suggestions);
                              });
  });
  if (!done) return;
  // Zero also covers a check in which each word was ignored or the user stopped at the first one.
  QMessageBox::information(window, QStringLiteral("Check Spelling"),
                           changes == 0
                               ? QStringLiteral("The check is complete; nothing was changed.")
                               : QStringLiteral("The check is complete; %1 word(s) were "
                                                "corrected.")
                                     .arg(changes));
}

}  // namespace verdant::spelling
