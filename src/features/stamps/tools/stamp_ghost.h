#pragma once
// StampGhost: the half-transparent picture of the current stamp that
// follows the pointer while the Stamp tool is active, centred where a click
// would place it. Its form lives in a scratch document of its own, so that
// closing the catalogue's documents (after the Stamps menu is drawn, or an
// edit) cannot free it while it is shown.

#include <string>

#include "handlers/effects/vx_floating_effect.h"

namespace vidadi {

class CStamp;

class StampGhost {
 public:
  StampGhost();
  ~StampGhost();
  StampGhost(const StampGhost&) = delete;
  StampGhost& operator=(const StampGhost&) = delete;

  /// Shows the current stamp centred on the device point of the page view
  /// (moving it there when it is shown already). False when there is no
  /// current stamp or it has no picture: nothing is shown then.
  bool ShowAt(VXPageView pageView, double x, double y);
  /// Hides the picture wherever it is shown.
  void Hide();
  /// The current stamp changed: its picture is made again when next shown.
  void Forget();
  /// The name of the stamp whose picture it holds ("" for none).
  const std::string& stampName() const { return stamp_; }

 private:
  /// The current stamp's form in the ghost's own document.
  bool Prepare();
  static void OnPicturesChanged(void* self);

  CVXAPFloatingEffect effect_{false};
  PDDoc scratch_ = nullptr;
  std::string stamp_;  // whose form the effect holds
  double zoom_ = 0;    // of the view it was sized for
};

}  // namespace vidadi
