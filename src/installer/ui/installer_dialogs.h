#pragma once
// The installer's windows: alerts, the question to quit running applications, the licence
// agreement, the choice of the program to update and the progress window. Each logs what it
// showed and what was answered. All on the main thread.

#include <QDialog>
#include <QString>
#include <functional>

namespace patchwell {

/// An alert with one "OK" button.
void ShowAlert(const QString& title, const QString& text);

/// Asks to quit the running applications: true for "Continue", false for "Cancel".
bool AskToQuitApplications();

/// Shows the licence agreement (an HTML file); true when the user agrees.
bool AskToAcceptLicence(const QString& htmlPath);

/// Lets the user choose the program to update, starting at `defaultPath` when given; only
/// programs that `accepts` answers true for are listed. Empty when cancelled.
QString ChooseProgram(const QString& defaultPath, const QString& appName,
                      const std::function<bool(const QString&)>& accepts);

/// The progress window shown while the update script runs: a busy bar and no close button.
class ProgressWindow : public QDialog {
 public:
  explicit ProgressWindow(const QString& appName);
};

}  // namespace patchwell
