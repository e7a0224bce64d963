#pragma once
// CVXBaseView: the wrapper of one host view. It watches its view: when the
// host destroys the view the wrapper forgets the handle, so it never calls
// the host with a dead one. A wrapper that goes leaves its view alive (the
// view's container owns it); DestroyView destroys it on purpose.

#include <cstdint>

#include "ui/views/view_suites.h"

namespace vidadi {

class CVXBaseView {
 public:
  CVXBaseView() = default;
  explicit CVXBaseView(VXView handle) { SetHandle(handle); }
  virtual ~CVXBaseView();
  CVXBaseView(const CVXBaseView&) = delete;
  CVXBaseView& operator=(const CVXBaseView&) = delete;

  VXView handle() const { return handle_; }
  /// Rebinds the wrapper (null: to nothing).
  void SetHandle(VXView handle);
  /// Destroys the host view and forgets it.
  void DestroyView();

  void Invalidate() const;
  void SetVisible(bool visible) const;
  bool IsVisible() const;
  void SetEnabled(bool enabled) const;
  bool IsEnabled() const;
  VXViewRect GetFrame() const;
  void SetFrame(const VXViewRect& frame) const;
  void SetToolTip(const char* tip) const;
  std::int32_t GetCode() const;

 protected:
  VXView handle_ = nullptr;

 private:
  static void OnViewEvent(VXView view, std::int32_t eventClass, void* clientData);
  void Unwatch();
};

}  // namespace vidadi
