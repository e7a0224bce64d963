#pragma once
// CVXDialogView: the base of the plug-in's own floating windows built from
// view suites (palettes, small editors). It drives one host window: the
// buttons coded 1 (OK, when OnOK agrees) and 2 (Cancel) and the close box
// close it with that result; other buttons reach OnItemHit. Subclasses make
// the window in Prepare (SetWindow) and fill it.

#include <cstdint>

#include "ui/views/view_suites.h"

namespace vidadi {

class CVXDialogView {
 public:
  static constexpr std::int32_t kOK = 1;
  static constexpr std::int32_t kCancel = 2;

  CVXDialogView() = default;
  virtual ~CVXDialogView();
  CVXDialogView(const CVXDialogView&) = delete;
  CVXDialogView& operator=(const CVXDialogView&) = delete;

  /// Shows the window and returns, once it closed, how (kOK or kCancel).
  virtual std::int32_t RunModal();
  /// Prepares and shows the window (modeless).
  virtual void Show();
  virtual void Cancel() { Close(kCancel); }

  /// Hides the window (it stays for the next Show), ends a modal run and
  /// keeps the result.
  std::int32_t Close(std::int32_t result);
  std::int32_t result() const { return result_; }
  VXWindow window() const { return window_; }
  /// The window's view of a code, or null.
  VXView FindItem(std::int32_t code) const;

 protected:
  /// Makes the window when there is none and fills or refreshes it.
  virtual void Prepare() = 0;
  /// Every close starts here.
  virtual void OnClose() = 0;
  virtual void OnItemHit(std::int32_t /*kind*/, VXView /*item*/) {}
  /// The window took a new size.
  virtual void OnResized() {}
  virtual bool OnOK();
  virtual bool Validate() { return true; }
  virtual void Apply() {}

  /// Takes a window, letting go of the one held.
  void SetWindow(VXWindow window);

 private:
  static void ItemHitProc(std::int32_t kind, VXView item, void* clientData);
  static void WindowEventProc(VXWindow window, std::int32_t kind, void* clientData);
  void DetachCallbacks();
  void ReleaseWindow();

  VXWindow window_ = nullptr;
  std::int32_t result_ = 0;
  bool callbacksInstalled_ = false;
};

}  // namespace vidadi
