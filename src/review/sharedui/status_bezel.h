#pragma once
// CStatusBezel: the panel over a review document's page view in which the
// shared-review status bar reports: an icon, a one-line message, for errors
// a button to work offline, and a close box. A fading message goes by
// itself after a few seconds; a lasting one (new comments waiting) and an
// error stay until the user clicks or closes them, or the next message
// replaces them.
//
// Owner: the review document's CSharedDoc. Main thread; its idle procedures
// are registered with the host while it needs them and never outlive it.

#include <cstdint>
#include <string>

#include "review/sharedui/notify_view.h"
#include "ui/views/vx_container_views.h"
#include "ui/views/vx_control_views.h"
#include "verd_fixed.h"

namespace vidadi {

class CStatusBezel {
 public:
  /// Told of clicks; not owned.
  class Handler {
   public:
    virtual ~Handler() = default;
    /// The message or its icon was clicked: true when the click was taken.
    virtual bool OnBezelClicked() { return false; }
    /// The button (work offline) was pressed.
    virtual void OnBezelButton() {}
  };

  enum Kind : std::int32_t { kFading = 0, kLasting = 1, kError = 2 };

  /// Idle calls before a fading message starts to fade, and the tick period
  /// of those calls.
  static constexpr std::int32_t kFadeDelay = 50;
  static constexpr std::int32_t kFadePeriod = 5;

  CStatusBezel();
  ~CStatusBezel();
  CStatusBezel(const CStatusBezel&) = delete;
  CStatusBezel& operator=(const CStatusBezel&) = delete;

  void set_handler(Handler* handler) { handler_ = handler; }
  void set_kind(Kind kind) { kind_ = kind; }
  Kind kind() const { return kind_; }
  bool visible() const { return visible_; }
  Fixed opacity() const { return opacity_; }
  const std::u16string& text() const { return text_; }

  /// Shows the message over the document's page view (the kind set first).
  /// Without a page view the message is dropped.
  void Show(VXDoc doc, const std::u16string& text, VerdIcon icon);
  void Hide();
  /// Change a visible bezel in place.
  void SetText(const std::u16string& text);
  void SetIcon(VerdIcon icon);
  /// Starts the wait of a fading message again at full opacity.
  void RestartFade();

  /// One call of the fade (the idle procedure calls it).
  void Fade();

 private:
  /// What a click asked for, done on the next idle turn.
  enum Action { kNone, kMessage, kButton, kHide };

  void Build(VXPageView pageView);
  void Defer(Action action);
  void RunPending();
  static void FadeProc(void* data);
  static void ActionProc(void* data);
  static bool MessageClick(VXView view, void* data);
  static bool ButtonClick(VXView view, void* data);
  static bool CloseClick(VXView view, void* data);

  VXPageView pageView_ = nullptr;
  CVXNotifyView notify_;
  CVXContainerView table_;
  CVXStaticTextView message_;
  CVXPropertyButtonView icon_;
  CVXPropertyButtonView closeBox_;
  CVXPropertyButtonView button_;
  Kind kind_ = kFading;
  Handler* handler_ = nullptr;
  bool visible_ = false;
  bool fading_ = false;
  Action pending_ = kNone;
  Fixed opacity_ = Fixed::FromInt(1);
  Fixed fadeStep_;
  std::int32_t fadeDelay_ = 0;
  std::u16string text_;
};

}  // namespace vidadi
