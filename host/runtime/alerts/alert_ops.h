#pragma once
// Modal alerts: the "VerdView" operations read the record, and whoever runs
// the program (the batch run, the window) presents them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "verd_alert.h"

namespace verdant {

/// One alert as a presenter sees it: plain UTF-8 labels, host labels filled in.
struct AlertRequest {
  std::string title;
  std::string message;
  std::int32_t iconType = kVerdAlertNote;
  /// The shown buttons, in order, with the number each answers.
  std::vector<std::pair<std::int32_t, std::string>> buttons;
  bool checkBoxShown = false;
  std::string checkBoxText;
  bool checked = false;  // in: the box's state; out: as the user left it
  /// The viewer document the alert belongs to (the innermost alert scope),
  /// or null.
  VXDoc scope = nullptr;
};

/// Answers the number of the chosen button.
using AlertPresenter = std::function<std::int32_t(AlertRequest& request)>;

/// Replaces the presenter; an empty one makes every alert an error.
void SetAlertPresenter(AlertPresenter presenter);

std::int32_t ShowAlert(VerdAlertRecord* record);
/// VerdViewUserInterface.BeginAlertScope and EndAlertScope.
void BeginAlertScope(VXDoc doc);
void EndAlertScope();
/// The viewer document of the innermost alert scope, or null: dialogs
/// come up over its window too.
VXDoc CurrentAlertScope();
/// Puts a request to the presenter; raises kErrGeneral (naming `operation`)
/// when nothing can show it.
std::int32_t PresentAlert(AlertRequest& request, const char* operation);
std::int32_t GetDontShowAgain(const char* key);
void PutDontShowAgain(const char* key, std::int32_t value);

}  // namespace verdant
