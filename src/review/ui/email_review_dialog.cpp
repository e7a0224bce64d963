#include "review/ui/email_review_dialog.h"

#include <algorithm>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/resource_context.h"
#include "core/text/host_text.h"
#include "core/text/utf16_text.h"
#include "string_ids.h"
#include "ui/toolkit/zdm_item_text.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

constexpr std::int32_t kLayout = 10020;
constexpr const char* kDialogName = "CZDMEmailReview";
constexpr const char* kPositionSection = "ZDMEmailReview";

constexpr std::int32_t kTo = VerdFourCC("toet");
constexpr std::int32_t kToButton = VerdFourCC("tobu");
constexpr std::int32_t kCc = VerdFourCC("ccet");
constexpr std::int32_t kCcButton = VerdFourCC("ccbu");
constexpr std::int32_t kBcc = VerdFourCC("bcce");
constexpr std::int32_t kBccButton = VerdFourCC("bccb");
constexpr std::int32_t kSubject = VerdFourCC("sube");
constexpr std::int32_t kMessageLabel = VerdFourCC("msgl");
constexpr std::int32_t kMessage = VerdFourCC("boet");
constexpr std::int32_t kInstruction1 = VerdFourCC("txt1");
constexpr std::int32_t kInstruction2 = VerdFourCC("txt2");
constexpr std::int32_t kAttachment = VerdFourCC("atst");
constexpr std::int32_t kAttachmentLabel = VerdFourCC("atl ");
constexpr std::int32_t kReplyAll = VerdFourCC("rall");

std::string Semicolons(std::string text) {
  std::replace(text.begin(), text.end(), ',', ';');
  return text;
}

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void TellNoRecipient(VXDoc parent) {
  const CHostText message(IDS_SEND_FOR_REVIEW_NO_RECIPIENT);
  VerdAlertRecord alert{};
  alert.size = sizeof alert;
  alert.parent = parent;
  alert.iconType = kVerdAlertStop;
  alert.message = message.get();
  alert.buttons[0].shown = 1;
  gHost.verdView->ShowAlert(&alert);
}

}  // namespace

bool AcceptEmailReviewTexts(EmailReviewInfo& info, bool tell) {
  if (!info.toDisabled) {
    if (IsBlank(info.to)) {
      if (tell) TellNoRecipient(info.doc);
      return false;
    }
    info.to = Semicolons(info.to);
  }
  if (info.cc && !info.cc->empty()) info.cc = Semicolons(*info.cc);
  if (info.bcc && !info.bcc->empty()) info.bcc = Semicolons(*info.bcc);
  return true;
}

bool RunEmailReviewDialog(EmailReviewInfo& info) {
  CZDMEmailReview dialog(info);
  std::int32_t ended = 0;
  const std::int32_t code = CatchHostError([&] {
    const StVerdResourceContext resources;
    ended = CreateZDMDialog(&dialog, false, kLayout, kDialogName);
  });
  if (code == kErrGeneral) {
    // No window to show it in: the caller's texts stand as if sent.
    info.answeredUnshown = true;
    EmailReviewInfo answered = info;
    if (!AcceptEmailReviewTexts(answered, true)) return false;
    info = answered;
    return true;
  }
  Reraise(code);
  return ended == kZDMOKItem;
}

void CZDMEmailReview::SetupItems() {
  const auto set = [&](std::int32_t code, const std::optional<std::string>& text) {
    const IZDMItem item = ItemByCode(code);
    item.SetText(Utf16FromUtf8(text.value_or("")));
    return item;
  };
  // A text the caller leaves out hides its line and pulls up what lies
  // below it, so no empty band stays where it would be.
  const auto show = [&](std::int32_t code, const std::optional<std::string>& text) {
    LayoutZDMItemText(ItemByCode(code), text ? Utf16FromUtf8(*text) : std::u16string());
  };
  // Hidden like a left-out text, so the buttons come up under the message.
  if (info_.replyToAllDisabled) LayoutZDMItemText(ItemByCode(kReplyAll), std::u16string());
  ItemByCode(kReplyAll).SetIntValue(info_.replyToAll ? 1 : 0);
  const struct {
    std::int32_t field;
    std::int32_t button;
    const std::optional<std::string>& text;
    bool disabled;
  } optional[] = {{kCc, kCcButton, info_.cc, info_.ccDisabled},
                  {kBcc, kBccButton, info_.bcc, info_.bccDisabled},
                  {kSubject, 0, info_.subj, info_.subjDisabled},
                  {kMessage, 0, info_.msg, info_.msgDisabled}};
  for (const auto& row : optional) {
    const IZDMItem item = set(row.field, row.text);
    item.SetEnabled(row.text.has_value() && !row.disabled);
    if (row.button != 0) ItemByCode(row.button).SetEnabled(!row.disabled);
  }
  if (info_.msgLabel) ItemByCode(kMessageLabel).SetText(Utf16FromUtf8(*info_.msgLabel));
  if (info_.title) SetText(Utf16FromUtf8(*info_.title));
  show(kInstruction1, info_.inst1);
  show(kInstruction2, info_.inst2);
  show(kAttachment, info_.attachment);
  if (!info_.attachment) ItemByCode(kAttachmentLabel).Hide();
  const IZDMItem to = set(kTo, info_.useToShow ? info_.toShow : std::optional(info_.to));
  to.SetEnabled(!info_.toDisabled);
  ItemByCode(kToButton).SetEnabled(!info_.toDisabled);
}

bool CZDMEmailReview::Validate() {
  edited_ = info_;
  if (!info_.toDisabled) edited_.to = Utf8FromUtf16(ItemByCode(kTo).GetText());
  const auto read = [&](std::int32_t code, std::optional<std::string>& text) {
    if (text) text = Utf8FromUtf16(ItemByCode(code).GetText());
  };
  read(kCc, edited_.cc);
  read(kBcc, edited_.bcc);
  read(kSubject, edited_.subj);
  read(kMessage, edited_.msg);
  if (!info_.replyToAllDisabled) edited_.replyToAll = ItemByCode(kReplyAll).GetIntValue() != 0;
  return AcceptEmailReviewTexts(edited_, true);
}

void CZDMEmailReview::Apply() { info_ = edited_; }

ZDMRect CZDMEmailReview::GetSavedBounds() {
  ZDMRect rect{};
  rect.top =
      static_cast<std::int16_t>(gHost.verdView->GetPrefInt(kPositionSection, "PositionTop", 0));
  rect.left =
      static_cast<std::int16_t>(gHost.verdView->GetPrefInt(kPositionSection, "PositionLeft", 0));
  return rect;
}

void CZDMEmailReview::SaveBounds(const ZDMRect& bounds) {
  gHost.verdViewUI->SetPrefInt(kPositionSection, "PositionTop", bounds.top);
  gHost.verdViewUI->SetPrefInt(kPositionSection, "PositionLeft", bounds.left);
  gHost.verdViewUI->SetPrefInt(kPositionSection, "PositionWidth", bounds.right - bounds.left);
  gHost.verdViewUI->SetPrefInt(kPositionSection, "PositionHeight", bounds.bottom - bounds.top);
  gHost.verdViewUI->CommitPrefSection(kPositionSection);
}

}  // namespace vidadi
