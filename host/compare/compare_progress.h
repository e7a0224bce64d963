#pragma once
// The progress of a comparison: a window-modal bar over the front window
// with the caller's instruction and a Stop button, shown only where the
// program has widgets. Pumps events so that the button answers.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QProgressDialog;

namespace verdant::compare {

class CompareProgress {
 public:
  CompareProgress(const QString& instruction, int steps);
  ~CompareProgress();
  CompareProgress(const CompareProgress&) = delete;
  CompareProgress& operator=(const CompareProgress&) = delete;

  /// Shows `step` done; false once the user asked to stop.
  bool Advance(int step);

 private:
  std::unique_ptr<QProgressDialog> dialog_;
  QPointer<QWidget> front_;  // active again once the bar goes
};

}  // namespace verdant::compare
