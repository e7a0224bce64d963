#pragma once
// The rich alert that the script function "ANFancyAlertImpl" shows: a
// title, a message, entries (bullet, header, text), a list of lines, up to
// three buttons and a don't-show-again box. Whoever runs the program (the
// window, the batch run) presents it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace verdant {

struct RichAlertRequest {
  struct Entry {
    bool bullet = false;
    std::string header;
    std::string text;
  };
  std::string title;
  std::string message;
  std::vector<Entry> entries;
  std::vector<std::string> list;
  /// Labels of the shown buttons in order; none shown: one "OK".
  std::vector<std::string> buttons;
  bool checkBoxShown = false;
  std::string checkBoxLabel;
  bool checked = false;  // in: the box's state; out: as the user left it
  /// A tip: shown beside the work without holding it up. The presenter
  /// answers at once; the box, ticked later, is stored under `dontShowAgainKey`.
  bool tip = false;
  std::string dontShowAgainKey;
};

/// The kind of alert, the script function's last argument, that is a tip.
inline constexpr int kRichAlertTipKind = 450;

/// The index of the button chosen (0 to 2); none when the alert was closed.
using RichAlertPresenter = std::function<std::optional<int>(RichAlertRequest& request)>;

/// Replaces the presenter; with none, every rich alert is an error.
void SetRichAlertPresenter(RichAlertPresenter presenter);
/// Raises kErrGeneral naming the alert when there is no presenter.
std::optional<int> PresentRichAlert(RichAlertRequest& request);

/// The script's answer for a choice: "ok", "cancel", "other"; closing
/// answers "cancel".
const char* RichAlertAnswerText(std::optional<int> chosen);

}  // namespace verdant
