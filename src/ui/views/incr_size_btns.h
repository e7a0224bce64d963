#pragma once
// CIncrSizeBtns: a pair of buttons that step a size through an ascending
// list (font sizes, say). Each button is enabled while there is a step in
// its direction; a click steps and calls the change handler with the new
// size.

#include <memory>
#include <vector>

#include "ui/views/vx_control_views.h"

namespace vidadi {

class CIncrSizeBtns {
 public:
  /// Answers whether the new size was taken.
  using ChangeProc = bool (*)(void* clientData, double size);

  /// Makes the buttons inside `parent` (the decrease button first) with
  /// their icons; the sizes must ascend. Raises kErrBadParameter for an
  /// empty or unordered list.
  static std::unique_ptr<CIncrSizeBtns> Create(VXView parent, VerdIcon increaseIcon,
                                               VerdIcon decreaseIcon, std::vector<double> sizes,
                                               double initial);

  /// Makes a listed size current and sets the buttons; false (nothing
  /// changes) for a size the list lacks.
  bool SetSize(double size);
  double GetSize() const { return sizes_[current_]; }
  void SetChangeHandler(ChangeProc proc, void* clientData);
  void SetEnabled(bool enabled) const;
  void SetToolTips(const char* increase, const char* decrease) const;

  /// What a click of either button does (also for tests).
  bool Step(bool increase);

  const CVXPropertyButtonView& increaseButton() const { return increase_; }
  const CVXPropertyButtonView& decreaseButton() const { return decrease_; }

 private:
  CIncrSizeBtns(std::vector<double> sizes, double initial);
  void UpdateButtons() const;
  static bool OnIncrease(VXView view, void* clientData);
  static bool OnDecrease(VXView view, void* clientData);

  CVXPropertyButtonView increase_;
  CVXPropertyButtonView decrease_;
  ChangeProc change_ = nullptr;
  void* changeData_ = nullptr;
  std::vector<double> sizes_;
  std::size_t current_ = 0;
};

}  // namespace vidadi
