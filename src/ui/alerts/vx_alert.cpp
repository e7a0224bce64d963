/*
 * Shows a message with one of four fixed button sets and translates the pressed button's number
 * into an answer. A single table drives both directions: Ask takes the labels from a row and
 * AnswerOf takes the answers from the same row. Ask lets host errors through, while AskWithString
 * loads the text, calls Ask and catches them.
 */
#include "ui/alerts/vx_alert.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/string_resources.h"
#include "ui/alerts/alert_builder.h"

namespace vidadi {

namespace {

// `labels` and `answers` run in parallel: the button numbered n uses index n - 1 in both.
struct ButtonRow {
  AlertButtons buttons;
  int count;
  StringId labels[3];
  AlertAnswer answers[3];
};

// Places past `count` are fillers that are not read, such as the third IDS_OK of the Yes/No row.
const ButtonRow kRows[] = {
    {AlertButtons::kOK, 1, {IDS_OK, IDS_OK, IDS_OK}, {kAlertOK, kAlertNone, kAlertNone}},
    {AlertButtons::kOKCancel,
     2,
     {IDS_OK, IDS_CANCEL, IDS_OK},
     {kAlertOK, kAlertCancel, kAlertNone}},
    {AlertButtons::kYesNo, 2, {IDS_YES, IDS_NO, IDS_OK}, {kAlertYes, kAlertNo, kAlertNone}},
    {AlertButtons::kYesNoCancel,
     3,
     {IDS_YES, IDS_NO, IDS_CANCEL},
     {kAlertYes, kAlertNo, kAlertCancel}},
};

const ButtonRow* RowOf(AlertButtons buttons) {
  for (const ButtonRow& row : kRows)
    if (row.buttons == buttons) return &row;
  return nullptr;
}

}  // namespace

// For kYesNo, 2 gives answers[1], which is kAlertNo; 3 exceeds the row's count of 2 and gives
// kAlertNone, as does 0.
AlertAnswer CVXAlert::AnswerOf(AlertButtons buttons, std::int32_t pressed) {
  const ButtonRow* row = RowOf(buttons);
  if (row == nullptr || pressed < 1 || pressed > row->count) return kAlertNone;
  return row->answers[pressed - 1];
}

AlertAnswer CVXAlert::Ask(std::int32_t iconType, AlertButtons buttons, SXText message) {
  const ButtonRow* row = RowOf(buttons);
  if (row == nullptr || message == nullptr) return kAlertNone;
  AlertBuilder alert;
  alert.SetIconType(iconType);
  alert.SetMessage(message, false);
  // Numbered from 1, because AnswerOf expects that numbering back from Show.
  for (std::int16_t number = 1; number <= row->count; ++number)
    alert.AddButtonWithTextId(number, row->labels[number - 1]);
  return AnswerOf(buttons, alert.Show(parent_));
}

AlertAnswer CVXAlert::AskWithString(std::int32_t iconType, AlertButtons buttons, StringId id,
                                    const std::u16string* text) {
  AlertAnswer answer = kAlertNone;
  // Where nothing can show an alert (a run without a window or presenter)
  // the answer is none, as for a dismissed alert: that is how such a run
  // declines, not a failure to log.
  CatchHostError([&] {
    CHostText message;
    LoadStringResourceByIndex(id, message.get());
    if (text != nullptr) {
      CHostText replacement;
      // The length is in bytes, so five UTF-16 units are passed as 10.
      replacement.SetFromEncodedBytes(text->data(), text->size() * sizeof(char16_t),
                                      kUnicodeUTF16Native);
      message.ReplacePlaceholder("%s", replacement);
    }
    answer = Ask(iconType, buttons, message.get());
  });
  return answer;
}

}  // namespace vidadi
