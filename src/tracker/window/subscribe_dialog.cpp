/*
 * Builds a modal dialog around one text field and returns the trimmed text as UTF-8. Ask passes
 * the proposal in through proposed_ and takes the result out of answer_, which Apply fills from
 * the field.
 */
#include "tracker/window/subscribe_dialog.h"

#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "tracker/window/tracker_records.h"
#include "ui/views/view_suites.h"

namespace vidadi {

namespace {
constexpr std::int32_t kFieldColumns = 60;
constexpr std::int32_t kFieldCode = 3;  // after OK (1) and Cancel (2)
constexpr std::int32_t kMargin = 12;
constexpr std::int32_t kSpacing = 8;
}  // namespace

bool CSubscribeDialog::Ask(const std::string& proposed, std::string& answer) {
  proposed_ = proposed;
  // A field left from an earlier Ask still shows the old text; on the first call there is no field
  // yet, and Prepare sets the proposal from proposed_.
  if (field_ != nullptr) GetTextFieldViewSuite()->SetText(field_, TrackerUtf16(proposed_).c_str());
  if (RunModal() != kOK) return false;
  answer = answer_;
  return true;
}

void CSubscribeDialog::Prepare() {
  // The window is built once and reused by later calls of Ask.
  if (window() != nullptr) return;
  const VXWindowSuite* windows = GetWindowSuite();
  const VXContainerViewSuite* containers = GetContainerViewSuite();
  const VXControlViewSuite* controls = GetControlViewSuite();
  const VXTextFieldViewSuite* fields = GetTextFieldViewSuite();
  if (windows == nullptr || containers == nullptr || controls == nullptr || fields == nullptr)
    return;
  SetWindow(windows->NewWindow(TrackerText(IDS_INBOX_SUBSCRIBE_TITLE).c_str()));
  const VXView content = windows->ContentView(window());
  containers->SetMargins(content, kMargin, kMargin, kMargin, kMargin);
  containers->SetSpacing(content, kSpacing);
  const VXView question = controls->NewStaticText(content, 0);
  controls->SetText(question, TrackerUtf16(TrackerText(IDS_INBOX_SUBSCRIBE)).c_str());
  field_ = fields->Create(content, kFieldCode, kFieldColumns);
  fields->SetText(field_, TrackerUtf16(proposed_).c_str());
  const VXView buttons = containers->NewContainer(content);
  containers->SetSpacing(buttons, kSpacing);
  controls->NewPushButton(buttons, kCancel, TrackerText(IDS_CANCEL).c_str());
  controls->NewPushButton(buttons, kOK, TrackerText(IDS_OK).c_str());
  fields->Focus(field_);
}

void CSubscribeDialog::Apply() {
  const VXTextFieldViewSuite* fields = GetTextFieldViewSuite();
  // The first call only measures; the second gets a buffer with one unit more for the terminator,
  // which the resize then cuts off.
  const std::int32_t length = fields->GetText(field_, nullptr, 0);
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  fields->GetText(field_, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  // The length is given in bytes, two for each UTF-16 unit: 5 units make 10.
  CHostText host(text.data(), text.size() * 2, kUnicodeUTF16Native);
  std::size_t n = 0;
  const char* bytes = host.GetBytesWithEncodingArg(&n, HostTextForm::kUnicode, kUnicodeUTF8);
  answer_ = bytes == nullptr ? std::string() : std::string(bytes, n);
  const auto first = answer_.find_first_not_of(" \t\r\n");
  const auto last = answer_.find_last_not_of(" \t\r\n");
  // For "  a b " first is 2 and last is 4, so three characters from 2 give "a b". Text of blanks
  // alone becomes empty.
  answer_ = first == std::string::npos ? std::string() : answer_.substr(first, last - first + 1);
}

}  // namespace vidadi
