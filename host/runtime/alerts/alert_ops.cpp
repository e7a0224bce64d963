/*
 * Turns a caller's alert record into an AlertRequest, hands it to the one installed presenter and
 * answers with the number of the chosen button. On the way ShowAlert checks the record, fills in
 * host labels for texts that are missing and stamps the request with the innermost alert scope.
 * The presenter and the stack of scopes are state of the whole process, so a presenter must be
 * installed before the first alert, and each opened scope must be closed in turn. The
 * don't-show-again values take a separate path, as integers in one preference section.
 */
#include "host/runtime/alerts/alert_ops.h"

#include <unicode/unistr.h>

#include <utility>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/prefs/pref_ops.h"
#include "host/runtime/text/host_text_record.h"

namespace verdant {

namespace {

constexpr const char* kDontShowSection = "DontShowAgain";
constexpr const char* kDefaultTitle = "verdant";
constexpr const char* kDontShowLabel = "Don't show this message again";
// The host's labels of buttons without text: a lone button, then a question's.
constexpr const char* kLoneButtonLabel = "OK";
constexpr const char* kQuestionLabels[kVerdAlertButtonCount] = {"Yes", "No", "Cancel"};

// Built on the first call and empty until SetAlertPresenter fills it; PresentAlert tests for that
// empty state.
AlertPresenter& Presenter() {
  static AlertPresenter presenter;
  return presenter;
}

// Null gives an empty string, so optional texts can be passed without a check.
std::string Utf8Of(SXText text, std::string_view operation) {
  if (text == nullptr) return {};
  const std::u16string& units = TextOf(text, operation).units;
  std::string utf8;
  icu::UnicodeString(units.data(), static_cast<std::int32_t>(units.size())).toUTF8String(utf8);
  return utf8;
}

void CheckKey(const char* key, const char* operation) {
  if (key == nullptr || *key == '\0')
    RaiseError(kErrBadParameter, std::string(operation) + ": no don't-show-again key");
}

}  // namespace

void SetAlertPresenter(AlertPresenter presenter) { Presenter() = std::move(presenter); }

namespace {
std::vector<VXDoc>& Scopes() {
  static std::vector<VXDoc> scopes;
  return scopes;
}
}  // namespace

void BeginAlertScope(VXDoc doc) { Scopes().push_back(doc); }

// A scope begun with a null document counts as the innermost one and hides the scopes outside it
// until it ends.
VXDoc CurrentAlertScope() { return Scopes().empty() ? nullptr : Scopes().back(); }

void EndAlertScope() {
  if (Scopes().empty())
    RaiseError(kErrBadParameter, "VerdViewUserInterface.EndAlertScope: no alert scope is open");
  Scopes().pop_back();
}

std::int32_t ShowAlert(VerdAlertRecord* record) {
  constexpr const char* kOperation = "VerdView.ShowAlert";
  // The size must match exactly, and it is checked before the other fields are read, because it
  // tells whether the record has the expected layout.
  if (record == nullptr || record->size != sizeof(VerdAlertRecord))
    RaiseError(kErrBadParameter, std::string(kOperation) + ": not an alert record");
  if (record->message == nullptr)
    RaiseError(kErrBadParameter, std::string(kOperation) + ": the alert has no message");
  AlertRequest request;
  // Only a null title gets the default; a title that is present but empty stays empty, unlike the
  // labels below.
  request.title = record->title != nullptr ? Utf8Of(record->title, kOperation) : kDefaultTitle;
  request.message = Utf8Of(record->message, kOperation);
  request.iconType = record->iconType;
  request.scope = CurrentAlertScope();
  // The count comes before the labels because the default label depends on how many buttons are
  // shown.
  int shown = 0;
  for (const VerdAlertButton& button : record->buttons) shown += button.shown != 0 ? 1 : 0;
  if (shown == 0)
    RaiseError(kErrBadParameter,
               std::string(kOperation) + ": the alert \"" + request.message + "\" has no button");
  for (int i = 0; i < kVerdAlertButtonCount; ++i) {
    const VerdAlertButton& button = record->buttons[i];
    if (button.shown == 0) continue;
    std::string label = button.text != nullptr ? Utf8Of(button.text, kOperation) : "";
    if (label.empty()) label = shown == 1 ? kLoneButtonLabel : kQuestionLabels[i];
    // The number is the button's place in the record plus one, not its place among the shown ones.
    // First and third shown without text give (1, "Yes") and (3, "Cancel"); the third alone gives
    // (3, "OK").
    request.buttons.emplace_back(i + 1, std::move(label));
  }
  request.checkBoxShown = record->checkBoxShown != 0;
  if (request.checkBoxShown) {
    request.checkBoxText =
        record->checkBoxText != nullptr ? Utf8Of(record->checkBoxText, kOperation) : "";
    if (request.checkBoxText.empty()) request.checkBoxText = kDontShowLabel;
    request.checked = record->checkBoxChecked != 0;
  }
  const std::int32_t answer = PresentAlert(request, kOperation);
  // The presenter changes `checked` in the request, so it is copied back only after the answer.
  // Without a box the record gets 0, whatever it held before.
  record->checkBoxChecked = request.checkBoxShown && request.checked ? 1 : 0;
  return answer;
}

std::int32_t PresentAlert(AlertRequest& request, const char* operation) {
  if (!Presenter())
    RaiseError(kErrGeneral, std::string(operation) + ": nothing can show the alert \"" +
                                request.message + "\" here");
  return Presenter()(request);
}

std::int32_t GetDontShowAgain(const char* key) {
  CheckKey(key, "VerdView.GetDontShowAgain");
  return prefs::GetPrefInt(kDontShowSection, key, 0);
}

void PutDontShowAgain(const char* key, std::int32_t value) {
  CheckKey(key, "VerdView.PutDontShowAgain");
  prefs::SetPrefInt(kDontShowSection, key, value);
  // Each put commits the section itself, so callers have no second step to remember.
  prefs::CommitPrefSection(kDontShowSection);
}

}  // namespace verdant
