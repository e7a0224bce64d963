/*
 * Builds the console's two widgets and carries a typed line from input to result. Enter leads to
 * RunInput, which records the line in the history, echoes it and calls Run; Run points the console
 * sink at this dock, runs the script and prints its result or error. The Up and Down keys are
 * caught by the event filter and walk the history through Recall.
 */
#include "host/console/console_dock.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "host/console/console_runner.h"
#include "host/guard/event_guard.h"
#include "host/script/script_console.h"

namespace verdant {

namespace {
constexpr int kMostOutputLines = 5000;
constexpr const char* kTypedName = "console";
const QString kPrompt = QStringLiteral("> ");
}  // namespace

ConsoleDock::ConsoleDock(QWidget* parent)
    : QDockWidget(QStringLiteral("Console"), parent),
      output_(new QPlainTextEdit),
      input_(new QLineEdit) {
  setObjectName(QStringLiteral("console"));
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  output_->setReadOnly(true);
  output_->setFont(fixed);
  // Beyond this many blocks Qt drops the oldest, so a script that logs in a loop cannot grow the
  // output without end.
  output_->setMaximumBlockCount(kMostOutputLines);
  output_->setObjectName(QStringLiteral("consoleOutput"));
  input_->setFont(fixed);
  input_->setPlaceholderText(QStringLiteral("Type a script and press Enter"));
  input_->setObjectName(QStringLiteral("consoleInput"));
  // Lets eventFilter see the arrow keys before the line edit does.
  input_->installEventFilter(this);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(2, 2, 2, 2);
  column->addWidget(output_);
  column->addWidget(input_);
  // The widgets were made without a parent; the layout hands them to body, and the dock takes
  // body, so they are destroyed with the dock.
  setWidget(body);
  connect(input_, &QLineEdit::returnPressed, this, [this] { RunInput(); });
}

void ConsoleDock::Print(const QString& line) {
  output_->appendPlainText(line);
  output_->verticalScrollBar()->setValue(output_->verticalScrollBar()->maximum());
}

QString ConsoleDock::output() const { return output_->toPlainText(); }

bool ConsoleDock::Run(const std::string& source, const std::string& sourceName) {
  // What the script logs goes here while it runs, then back where it went.
  const ConsoleSink previous = SetConsoleSink([this](std::string_view line) {
    Print(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
  });
  // Becomes true only once RunConsoleScript has returned success; a run that raises leaves it
  // false.
  bool ok = false;
  RunGuarded(this, "The script could not run", [&] {
    const ConsoleOutcome outcome = RunConsoleScript(source, sourceName, doc_);
    ok = outcome.ok;
    if (!outcome.text.empty()) Print(QString::fromStdString(outcome.text));
  });
  SetConsoleSink(previous);
  if (onRan_) onRan_();
  return ok;
}

void ConsoleDock::RunInput() {
  const QString text = input_->text();
  // Trimmed for the test alone: the history and the script get the text as typed, blanks included.
  if (text.trimmed().isEmpty()) return;
  history_.push_back(text);
  // One past the newest entry stands for the empty line, so the next Up brings back what was just
  // typed.
  recalled_ = history_.size();
  input_->clear();
  Print(kPrompt + text);
  Run(text.toStdString(), kTypedName);
}

void ConsoleDock::Recall(int step) {
  if (history_.empty()) return;
  const auto last = static_cast<std::ptrdiff_t>(history_.size());
  // Computed signed, since 0 - 1 would wrap in std::size_t. With three entries recalled_ starts at
  // 3: Up gives 2, 1, 0 and then stays at 0; Down from 2 gives 3, which clears the input.
  const std::ptrdiff_t at =
      std::clamp(static_cast<std::ptrdiff_t>(recalled_) + step, std::ptrdiff_t{0}, last);
  recalled_ = static_cast<std::size_t>(at);
  input_->setText(at == last ? QString() : history_[recalled_]);
}

bool ConsoleDock::eventFilter(QObject* watched, QEvent* event) {
  if (watched == input_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Recall(key == Qt::Key_Up ? -1 : 1);
      // Consumes the key, so the line edit does not act on it as well.
      return true;
    }
  }
  return QDockWidget::eventFilter(watched, event);
}

}  // namespace verdant
