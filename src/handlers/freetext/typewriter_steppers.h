#pragma once
// The typewriter's size and spacing steps: two pairs of buttons beside its
// tool button that change the size of all the text being typed and the
// distance of its lines. They are enabled while a typewriter text is typed
// and show its size and spacing; the spacing never goes below 1.2 times
// the size, and follows the size when that changes.

#include <memory>
#include <optional>
#include <vector>

#include "ui/views/incr_size_btns.h"
#include "verd_notifications.h"
#include "verd_text_services_table.h"
#include "verd_toolbars.h"

namespace vidadi {

class CVXFreeTextToolBase;

/// The first of the ascending `steps` not below `value`; the last when
/// every step is below it.
double FirstStepNotBelow(const std::vector<double>& steps, double value);
/// The spacing that keeps the lines as far apart, for their size, at a
/// new size.
double SpacingForSize(const std::vector<double>& steps, double spacing, double oldSize,
                      double newSize);
/// The spacing a user's step to `wanted` gives at `size`: at least the
/// smallest step not below 1.2 times the size.
double AllowedSpacing(const std::vector<double>& steps, double wanted, double size);
/// Whether a step down from `spacing` stays above 1.2 times the size.
bool MaySpaceCloser(double spacing, double size);

class CTypewriterSteppers {
 public:
  /// Adds a separator and the two step buttons after the tool's button on
  /// `toolbar`, shown while `visible` says so, and hears the edits begin
  /// and end.
  CTypewriterSteppers(CVXFreeTextToolBase& tool, VerdToolbar toolbar,
                      VerdToolButtonTestProc visible, void* visibleData);
  ~CTypewriterSteppers();
  CTypewriterSteppers(const CTypewriterSteppers&) = delete;
  CTypewriterSteppers& operator=(const CTypewriterSteppers&) = delete;

  double fontSize() const { return fontSize_; }
  double lineSpacing() const { return lineSpacing_; }

  /// What a step of either pair does (also for tests).
  bool OnFontSizeChanged(double size);
  bool OnLineSpacingChanged(double spacing);
  /// Shows the size and spacing of the typewriter text being typed and
  /// enables the steps; disables them while none is.
  void UpdateSteppers();

 private:
  static void BuildSizeStepper(VXView content, void* data);
  static void BuildSpacingStepper(VXView content, void* data);
  static void OnNotice(const VerdNotice* notice, void* data);
  /// The text size and line spacing given (a value left out stays as it
  /// is) applied now to the typewriter tool's running edit.
  void Apply(std::optional<double> size, std::optional<double> spacing);
  void ShowSpacingLimit() const;
  VerdAnnotEdit RunningEdit() const;

  CVXFreeTextToolBase& tool_;
  std::vector<double> sizeSteps_;
  std::vector<double> spacingSteps_;
  double fontSize_;
  double lineSpacing_;
  std::unique_ptr<CIncrSizeBtns> sizeStepper_;
  std::unique_ptr<CIncrSizeBtns> spacingStepper_;
  std::vector<VerdToolButton> buttons_;
  VerdCallback noticeHandler_ = nullptr;
};

}  // namespace vidadi
