/*
 * Passes rich alerts to the installed presenter and turns the chosen button's index into the
 * script's answer word.
 */
#include "host/runtime/alerts/rich_alert_ops.h"

#include <utility>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

RichAlertPresenter& Presenter() {
  static RichAlertPresenter presenter;
  return presenter;
}

}  // namespace

void SetRichAlertPresenter(RichAlertPresenter presenter) { Presenter() = std::move(presenter); }

std::optional<int> PresentRichAlert(RichAlertRequest& request) {
  if (!Presenter())
    RaiseError(kErrGeneral, "showing the alert \"" + request.title + "\": nothing can show it");
  // The default label goes into the caller's own request, so the caller sees it afterwards too.
  if (request.buttons.empty()) request.buttons.emplace_back("OK");
  return Presenter()(request);
}

const char* RichAlertAnswerText(std::optional<int> chosen) {
  static constexpr const char* kAnswers[] = {"ok", "cancel", "other"};
  // An index outside 0 to 2 counts as closing the alert, which also keeps the array access in
  // range.
  if (!chosen || *chosen < 0 || *chosen > 2) return "cancel";
  return kAnswers[*chosen];
}

}  // namespace verdant
