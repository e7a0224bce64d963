#include "review/sharedui/status_bezel.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/text/host_text.h"
#include "core/text/string_resources.h"
#include "core/text/utf16_text.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

constexpr const char* kCloseIcon = "A_ProgressStop_15x15_N.png";
constexpr VXNotifyColor kDark{0x18, 0x18, 0x18};
constexpr VXNotifyColor kErrorRed{0x9E, 0x0A, 0x0B};
constexpr std::int32_t kMargin = 10;
constexpr std::int32_t kFadeSteps = 8;
// The button's code: the host draws a view whose code ends in "btn" as a button.
constexpr std::int32_t kButtonCode = VerdFourCC("obtn");

std::string Localized(StringId id) {
  CHostText text;
  LoadStringResourceByIndex(id, text.get());
  const char16_t* units = gHost.sxExtra->TextUnicode(text.get());
  return units == nullptr ? std::string() : Utf8FromUtf16(units);
}

}  // namespace

CStatusBezel::CStatusBezel() : fadeStep_(Fixed::FromInt(1) / Fixed::FromInt(kFadeSteps)) {}

CStatusBezel::~CStatusBezel() {
  Hide();
  // Idle procedures never outlive the bezel.
  gHost.verdView->UnregisterIdleProc(&FadeProc, this);
  gHost.verdView->UnregisterIdleProc(&ActionProc, this);
}

void CStatusBezel::Build(VXPageView pageView) {
  const VXNotifyColor* colour = kind_ == kError ? &kErrorRed : &kDark;
  if (!notify_.Create(pageView, colour)) return;
  notify_.SetClickProc(&MessageClick, this);
  // One row: a table may wrap its cells when the panel is narrow.
  table_.SetHandle(CVXContainerView::FindChildHandle(notify_.handle()));
  table_.SetMargins(kMargin, kMargin / 2, kMargin, kMargin / 2);
  table_.SetSpacing(kMargin);
  icon_.SetHandle(CVXPropertyButtonView::FindChildHandle(table_.handle()));
  icon_.SetClickHandler(&MessageClick, this);
  message_.SetHandle(CVXStaticTextView::FindChildHandle(table_.handle()));
  if (kind_ == kError) {
    button_.SetHandle(CVXPropertyButtonView::FindChildHandle(table_.handle(), kButtonCode));
    button_.SetLabel(Localized(IDS_SHARED_REVIEW_OFFLINE_WORK_BEZEL).c_str());
    button_.SetClickHandler(&ButtonClick, this);
  }
  closeBox_.SetHandle(CVXPropertyButtonView::FindChildHandle(table_.handle()));
  closeBox_.SetImage(GetCachedIcon(kCloseIcon));
  closeBox_.SetClickHandler(&CloseClick, this);
}

void CStatusBezel::Show(VXDoc doc, const std::u16string& text, VerdIcon icon) {
  if (visible_) Hide();
  if (visible_) return;
  pageView_ = doc == nullptr ? nullptr : gHost.verdView->PageViewOfDoc(doc);
  if (pageView_ == nullptr) return;  // not displayed yet: the message is dropped
  if (notify_.handle() == nullptr) Build(pageView_);
  if (notify_.handle() == nullptr) return;
  SetIcon(icon);
  opacity_ = Fixed::FromInt(1);
  SetText(text);
  if (kind_ == kFading) {
    fadeDelay_ = kFadeDelay;
    fading_ = true;
    gHost.verdView->RegisterIdleProc(&FadeProc, this, kFadePeriod);
  } else {
    fadeDelay_ = 0;
  }
  notify_.SetOpacity(1.0F);
  notify_.SetVisible(true);
  visible_ = true;
}

void CStatusBezel::Hide() {
  if (!visible_) return;
  // The next Show builds a new panel (its colour may differ).
  notify_.DestroyView();
  table_.SetHandle(nullptr);
  icon_.SetHandle(nullptr);
  message_.SetHandle(nullptr);
  button_.SetHandle(nullptr);
  closeBox_.SetHandle(nullptr);
  if (fading_) gHost.verdView->UnregisterIdleProc(&FadeProc, this);
  fading_ = false;
  visible_ = false;
}

void CStatusBezel::SetText(const std::u16string& text) {
  text_ = text;
  message_.SetText(text);
}

void CStatusBezel::SetIcon(VerdIcon icon) { icon_.SetImage(icon); }

void CStatusBezel::RestartFade() {
  fadeDelay_ = kFadeDelay;
  opacity_ = Fixed::FromInt(1);
  notify_.SetOpacity(1.0F);
}

void CStatusBezel::Fade() {
  if (fadeDelay_ > 0) {
    --fadeDelay_;
    return;
  }
  opacity_ = opacity_ - fadeStep_;
  // The last step hides: the panel never shows a negative opacity.
  if (opacity_.raw <= 0) {
    Hide();
    return;
  }
  notify_.SetOpacity(static_cast<float>(opacity_.ToDouble()));
}

void CStatusBezel::Defer(Action action) {
  // Never at once: the panel is inside its own click callback, and the
  // action may destroy it.
  if (pending_ == kNone) gHost.verdView->RegisterIdleProc(&ActionProc, this, 0);
  if (pending_ == kNone || action != kHide) pending_ = action;
}

void CStatusBezel::RunPending() {
  const Action action = pending_;
  pending_ = kNone;
  gHost.verdView->UnregisterIdleProc(&ActionProc, this);
  bool taken = false;
  switch (action) {
    case kMessage:
      taken = handler_ != nullptr && handler_->OnBezelClicked();
      if (!taken) Hide();
      break;
    case kButton:
      if (handler_ != nullptr) handler_->OnBezelButton();
      Hide();
      break;
    case kHide:
      Hide();
      break;
    case kNone:
      break;
  }
}

void CStatusBezel::FadeProc(void* data) {
  // One step of the fade, many a second: one that fails is left to the next.
  CatchHostError([&] { static_cast<CStatusBezel*>(data)->Fade(); });
}

void CStatusBezel::ActionProc(void* data) {
  // The user clicked: a failure of the action is told; the bezel goes on.
  Guarded(false, TellUserOnError("run the action of the review's message bar", ""), [&] {
    static_cast<CStatusBezel*>(data)->RunPending();
    return true;
  });
}

bool CStatusBezel::MessageClick(VXView, void* data) {
  static_cast<CStatusBezel*>(data)->Defer(kMessage);
  return true;
}

bool CStatusBezel::ButtonClick(VXView, void* data) {
  static_cast<CStatusBezel*>(data)->Defer(kButton);
  return true;
}

bool CStatusBezel::CloseClick(VXView, void* data) {
  static_cast<CStatusBezel*>(data)->Defer(kHide);
  return true;
}

}  // namespace vidadi
