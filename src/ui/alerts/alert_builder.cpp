#include "ui/alerts/alert_builder.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

constexpr std::int32_t kSuppressed = 1;
constexpr std::int32_t kFirstButton = 1;

void DestroyQuietly(SXText text) {
  if (text == nullptr) return;
  // Freeing must not raise: a text the host cannot free is its own to keep.
  Guarded(false, WarnOnError("free an alert's text", ""), [&] {
    gHost.sxExtra->DestroyText(text);
    return true;
  });
}

}  // namespace

AlertBuilder::AlertBuilder() { record_.size = sizeof(VerdAlertRecord); }

AlertBuilder::~AlertBuilder() {
  if (!released_) Release();
}

void AlertBuilder::Replace(SXText& slot, Slot owner, SXText text, bool owned) {
  if (slot != nullptr && owned_[owner]) DestroyQuietly(slot);
  slot = text;
  owned_[owner] = owned;
}

void AlertBuilder::SetTitle(SXText title, bool owned) {
  Replace(record_.title, kTitle, title, owned);
}

void AlertBuilder::SetTitleId(StringId id) { SetTitle(LocalizedHostText(id), true); }

void AlertBuilder::SetMessage(SXText message, bool owned) {
  Replace(record_.message, kMessage, message, owned);
}

void AlertBuilder::SetMessageId(StringId id) { SetMessage(LocalizedHostText(id), true); }

int AlertBuilder::ButtonIndex(std::int16_t number) {
  return number == 2 || number == 3 ? number - 1 : 0;
}

AlertBuilder::ButtonSlot AlertBuilder::AddButton(std::int16_t number) {
  const int index = ButtonIndex(number);
  VerdAlertButton& button = record_.buttons[index];
  // The ownership stays as it was: the next text set decides it.
  if (button.text != nullptr && owned_[kButton1 + index]) DestroyQuietly(button.text);
  button.text = nullptr;
  button.shown = 1;
  return {button.shown, button.text};
}

void AlertBuilder::AddButtonWithTextId(std::int16_t number, StringId id) {
  const SXText text = LocalizedHostText(id);
  ButtonSlot slot = AddButton(number);
  owned_[kButton1 + ButtonIndex(number)] = true;
  slot.text = text;
}

void AlertBuilder::EnableCheckBox(bool checked) {
  record_.checkBoxShown = 1;
  record_.checkBoxChecked = checked ? 1 : 0;
  if (record_.checkBoxText != nullptr && owned_[kCheckBox]) DestroyQuietly(record_.checkBoxText);
  record_.checkBoxText = nullptr;
}

void AlertBuilder::SetCheckBoxTextId(StringId id, bool checked) {
  const SXText text = LocalizedHostText(id);
  EnableCheckBox(checked);
  owned_[kCheckBox] = true;
  record_.checkBoxText = text;
}

std::int32_t AlertBuilder::Show(VXDoc parent) {
  record_.parent = parent;
  // No answer (0) is "dismissed" to every caller: an alert that cannot show
  // (a run without a window or presenter) asks nothing, which is how such a
  // run declines, not a failure to log.
  return Guarded(0, [&] { return gHost.verdView->ShowAlert(&record_); });
}

void AlertBuilder::Release() {
  released_ = true;
  const std::pair<SXText, Slot> texts[] = {{record_.title, kTitle},
                                           {record_.message, kMessage},
                                           {record_.buttons[0].text, kButton1},
                                           {record_.buttons[1].text, kButton2},
                                           {record_.buttons[2].text, kButton3},
                                           {record_.checkBoxText, kCheckBox}};
  for (const auto& [text, owner] : texts) {
    if (text != nullptr && owned_[owner]) DestroyQuietly(text);
  }
  record_ = VerdAlertRecord{};
}

SXText LocalizedHostText(StringId id) {
  if (static_cast<std::int32_t>(id) <= 0) return nullptr;
  SXText made = nullptr;
  // A text that cannot be made is no text: null, which the caller checks.
  const bool ok = Guarded(false, WarnOnError("make an alert's text", ""), [&] {
    made = gHost.sxExtra->NewText();
    LoadLocalizedStringInto(id, made);
    return true;
  });
  if (ok) return made;
  DestroyQuietly(made);
  return nullptr;
}

void StoreDontShowAgain(const char* key, std::int32_t value) {
  if (key == nullptr) return;
  // A choice that cannot be stored only means the alert shows again next time.
  Guarded(false, WarnOnError("remember the answer to an alert", ""), [&] {
    gHost.verdView->PutDontShowAgain(key, value);
    return true;
  });
}

std::int32_t ReadDontShowAgain(const char* key) {
  if (key == nullptr) return 0;
  // A choice that cannot be read counts as none made: the alert shows.
  return Guarded(0, WarnOnError("read the answer kept for an alert", ""),
                 [&] { return gHost.verdView->GetDontShowAgain(key); });
}

void AlertNote(VXDoc parent, SXText message, const char* key, std::int32_t iconType,
               AlertOption option, AlertText text) {
  const bool messageOwned = text == AlertText::kTaken;
  const bool optionFlag = option == AlertOption::kSet;
  if (ReadDontShowAgain(key) == kSuppressed) {
    if (messageOwned) DestroyQuietly(message);
    return;
  }
  AlertBuilder builder;
  builder.SetMessage(message, messageOwned);
  builder.SetIconType(iconType);
  builder.SetOptionFlag(optionFlag);
  builder.AddButton(kFirstButton);
  if (key != nullptr) builder.EnableCheckBox(false);
  builder.Show(parent);
  if (builder.IsCheckBoxChecked()) StoreDontShowAgain(key, kSuppressed);
}

bool AlertConfirm(VXDoc parent, SXText message, const char* key, std::int32_t iconType,
                  AlertOption option, AlertText text) {
  const bool messageOwned = text == AlertText::kTaken;
  const bool optionFlag = option == AlertOption::kSet;
  if (ReadDontShowAgain(key) == kSuppressed) {
    if (messageOwned) DestroyQuietly(message);
    return true;
  }
  AlertBuilder builder;
  builder.AddButton(1);
  builder.AddButton(2);
  builder.SetIconType(iconType);
  builder.SetOptionFlag(optionFlag);
  builder.SetMessage(message, messageOwned);
  if (key != nullptr) builder.EnableCheckBox(false);
  const bool confirmed = builder.Show(parent) == kFirstButton;
  // Only a confirmed answer is remembered: a stored 1 reads as confirmed.
  if (builder.IsCheckBoxChecked() && confirmed) StoreDontShowAgain(key, kSuppressed);
  return confirmed;
}

bool AlertConfirmId(VXDoc parent, StringId message, const char* key, std::int32_t iconType,
                    AlertOption option) {
  return AlertConfirm(parent, LocalizedHostText(message), key, iconType, option, AlertText::kTaken);
}

}  // namespace vidadi
