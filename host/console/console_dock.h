#pragma once
// The script console: a dock with the output above and an input line
// below. Enter runs the line; console.log output lands in the output.

#include <QDockWidget>

#include <functional>
#include <string>
#include <vector>

#include "verd_types.h"

class QLineEdit;
class QPlainTextEdit;

namespace verdant {

class ConsoleDock : public QDockWidget {
 public:
  explicit ConsoleDock(QWidget* parent = nullptr);

  /// The document that is `this` for what runs here (may be null).
  void set_document(PDDoc doc) { doc_ = doc; }
  /// Runs script text as typed; answers whether it ran without error.
  bool Run(const std::string& source, const std::string& sourceName);
  /// Adds a line to the output.
  void Print(const QString& line);
  QString output() const;
  QLineEdit* input() const { return input_; }

  /// Called after each run (the document may have changed).
  void set_onRan(std::function<void()> onRan) { onRan_ = std::move(onRan); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RunInput();
  void Recall(int step);

  QPlainTextEdit* output_;
  QLineEdit* input_;
  PDDoc doc_ = nullptr;
  std::vector<QString> history_;
  std::size_t recalled_ = 0;
  std::function<void()> onRan_;
};

}  // namespace verdant
