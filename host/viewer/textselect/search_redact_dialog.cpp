/*
 * Asks for the search text in a modal dialog and hands the answer back through plain C buffers.
 * The dialog class only gathers input; AskSearchRedact checks its arguments, runs it, and copies
 * out the text as UTF-8 along with the option bits.
 */
#include "host/viewer/textselect/search_redact_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

#include "host/records/viewer_front.h"
#include "host/runtime/core/host_errors.h"
#include "verd_text_search.h"

namespace verdant::textselect {

namespace {

/// The longest text the window takes.
constexpr int kLongestText = 500;

class SearchRedactDialog : public QDialog {
 public:
  explicit SearchRedactDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("searchRedactDialog"));
    setWindowTitle(QStringLiteral("Search and Redact"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Mark every occurrence of:")));
    field_->setObjectName(QStringLiteral("searchRedactText"));
    field_->setMaxLength(kLongestText);
    layout->addWidget(field_);
    phrase_->setObjectName(QStringLiteral("searchRedactPhrase"));
    words_->setObjectName(QStringLiteral("searchRedactWords"));
    // Both radio buttons end up under the same parent, where Qt keeps them exclusive, so one
    // choice is set from the start.
    phrase_->setChecked(true);
    layout->addWidget(phrase_);
    layout->addWidget(words_);
    whole_->setObjectName(QStringLiteral("searchRedactWholeWords"));
    matchCase_->setObjectName(QStringLiteral("searchRedactMatchCase"));
    layout->addWidget(whole_);
    layout->addWidget(matchCase_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Mark"));
    // The field starts empty and textChanged fires only on a change, so the button has to be
    // disabled by hand here.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    // Text of spaces alone keeps the button disabled, since a search for it would look for
    // nothing.
    connect(field_, &QLineEdit::textChanged, this, [buttons](const QString& text) {
      buttons->button(QDialogButtonBox::Ok)->setEnabled(!text.trimmed().isEmpty());
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
  }

  QString text() const { return field_->text(); }
  // The phrase choice has no bit of its own: it is the absence of the each-word bit. Whole words
  // and case combine freely with either choice.
  std::uint32_t options() const {
    return (whole_->isChecked() ? kVerdTextSearchWholeWords : 0u) |
           (matchCase_->isChecked() ? kVerdTextSearchMatchCase : 0u) |
           (words_->isChecked() ? kVerdTextSearchEachWord : 0u);
  }

 private:
  // Created without a parent; adding them to the layout makes the dialog their owner, which
  // deletes them.
  QLineEdit* field_ = new QLineEdit;
  QRadioButton* phrase_ = new QRadioButton(QStringLiteral("Single word or phrase"));
  QRadioButton* words_ = new QRadioButton(QStringLiteral("Multiple words"));
  QCheckBox* whole_ = new QCheckBox(QStringLiteral("Whole words only"));
  QCheckBox* matchCase_ = new QCheckBox(QStringLiteral("Case-sensitive"));
};

}  // namespace

bool AskSearchRedact(VXDoc doc, char* outText, std::size_t capacity, std::uint32_t* outOptions) {
  return GuardHostOp("VerdView.AskSearchRedact", [&] {
    const ViewerFront* front = CurrentViewerFront();
    // Checked before the dialog is built, so a document without a page view never brings up a
    // question.
    if (front == nullptr || doc == nullptr || front->PageViewOf(doc) == nullptr)
      RaiseError(kErrGeneral, "VerdView.AskSearchRedact: the document is not open in a window");
    if (outText == nullptr || capacity == 0)
      RaiseError(kErrBadParameter, "VerdView.AskSearchRedact: no room for the text");
    SearchRedactDialog dialog(QApplication::activeWindow());
    // Blocks in a nested event loop until the dialog closes. On cancel neither output is written,
    // so the caller must look at the result first.
    if (dialog.exec() != QDialog::Accepted) return false;
    const QByteArray bytes = dialog.text().toUtf8();
    // One byte is kept for the terminator, and the limit counts bytes, not characters. The field
    // holds at most 500 UTF-16 units, at most 1500 bytes in UTF-8, so a buffer of 2048 takes any
    // answer whole.
    const std::size_t length = std::min(static_cast<std::size_t>(bytes.size()), capacity - 1);
    std::memcpy(outText, bytes.constData(), length);
    outText[length] = '\0';
    if (outOptions != nullptr) *outOptions = dialog.options();
    return true;
  });
}

}  // namespace verdant::textselect
