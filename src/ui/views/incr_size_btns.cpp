#include "ui/views/incr_size_btns.h"

#include <algorithm>

#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

std::unique_ptr<CIncrSizeBtns> CIncrSizeBtns::Create(VXView parent, VerdIcon increaseIcon,
                                                     VerdIcon decreaseIcon,
                                                     std::vector<double> sizes, double initial) {
  // An empty list has no size to show and nothing to step to.
  if (sizes.empty() || !std::is_sorted(sizes.begin(), sizes.end()))
    RaiseHostError(kErrBadParameter, "a size list must hold sizes in increasing order");
  std::unique_ptr<CIncrSizeBtns> buttons(new CIncrSizeBtns(std::move(sizes), initial));
  buttons->decrease_.SetHandle(CVXPropertyButtonView::FindChildHandle(parent));
  buttons->increase_.SetHandle(CVXPropertyButtonView::FindChildHandle(parent));
  buttons->decrease_.SetClickHandler(&OnDecrease, buttons.get());
  buttons->increase_.SetClickHandler(&OnIncrease, buttons.get());
  buttons->decrease_.SetImage(decreaseIcon);
  buttons->increase_.SetImage(increaseIcon);
  buttons->UpdateButtons();  // bound now: a button without a step shows disabled from the start
  return buttons;
}

CIncrSizeBtns::CIncrSizeBtns(std::vector<double> sizes, double initial) : sizes_(std::move(sizes)) {
  if (!SetSize(initial)) SetSize(sizes_.front());
}

bool CIncrSizeBtns::SetSize(double size) {
  const auto found = std::lower_bound(sizes_.begin(), sizes_.end(), size);
  if (found == sizes_.end() || *found != size) return false;
  current_ = static_cast<std::size_t>(found - sizes_.begin());
  UpdateButtons();
  return true;
}

void CIncrSizeBtns::UpdateButtons() const {
  increase_.SetEnabled(current_ + 1 < sizes_.size());
  decrease_.SetEnabled(current_ > 0);
}

void CIncrSizeBtns::SetChangeHandler(ChangeProc proc, void* clientData) {
  change_ = proc;
  changeData_ = clientData;
}

void CIncrSizeBtns::SetEnabled(bool enabled) const {
  increase_.SetEnabled(enabled);
  decrease_.SetEnabled(enabled);
}

void CIncrSizeBtns::SetToolTips(const char* increase, const char* decrease) const {
  increase_.SetToolTip(increase);
  decrease_.SetToolTip(decrease);
}

bool CIncrSizeBtns::Step(bool increase) {
  if (change_ == nullptr) return false;
  if (increase && current_ + 1 < sizes_.size()) ++current_;
  if (!increase && current_ > 0) --current_;
  UpdateButtons();
  return change_(changeData_, GetSize());
}

bool CIncrSizeBtns::OnIncrease(VXView, void* clientData) {
  // The user clicked; false leaves the size as it was.
  return Guarded(false, TellUserOnError("make the text larger", ""),
                 [&] { return static_cast<CIncrSizeBtns*>(clientData)->Step(true); });
}

bool CIncrSizeBtns::OnDecrease(VXView, void* clientData) {
  // The user clicked; false leaves the size as it was.
  return Guarded(false, TellUserOnError("make the text smaller", ""),
                 [&] { return static_cast<CIncrSizeBtns*>(clientData)->Step(false); });
}

}  // namespace vidadi
