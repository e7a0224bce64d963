/*
 * Replaces the host's two alert presenters with callbacks that print to standard error and return
 * at once, so no alert waits for input. An alert with one button is only printed; a question goes
 * through ConfirmInBatch, whose answer is turned into a button. Both callbacks copy acceptAlerts,
 * so the choice is fixed at installation.
 */
#include "host/app/batch_alert.h"

#include <cstdio>

#include "host/runtime/alerts/alert_ops.h"
#include "host/runtime/alerts/rich_alert_ops.h"

namespace verdant {

bool ConfirmInBatch(const std::string& question, bool acceptAlerts) {
  std::fprintf(stderr, "verdant: %s %s\n", question.c_str(),
               acceptAlerts ? "Accepted (--yes)." : "Declined (--yes accepts).");
  return acceptAlerts;
}

void InstallBatchAlerts(bool acceptAlerts) {
  SetAlertPresenter([acceptAlerts](AlertRequest& request) {
    request.checked = false;
    if (request.buttons.size() == 1) {
      std::fprintf(stderr, "verdant: %s\n", request.message.c_str());
      return request.buttons.front().first;
    }
    const bool accepted = ConfirmInBatch(request.message, acceptAlerts);
    return accepted ? request.buttons[0].first : request.buttons[1].first;
  });
  SetRichAlertPresenter([acceptAlerts](RichAlertRequest& request) -> std::optional<int> {
    request.checked = false;
    const std::string& text = request.message.empty() ? request.title : request.message;
    if (request.buttons.size() == 1) {
      std::fprintf(stderr, "verdant: %s\n", text.c_str());
      return 0;
    }
    // Rich alerts are answered by position, 0 being the first button; a declined one gives no
    // position at all.
    if (ConfirmInBatch(text, acceptAlerts)) return 0;
    return std::nullopt;
  });
}

}  // namespace verdant
