#pragma once
// Effects that float over a page view while the user drags out, moves,
// resizes or places a comment. CVXFloatingEffect wraps the host's effect;
// CVXAPFloatingEffect shows an appearance form centred on a device point,
// drawn through an offscreen image that is kept while it stays big enough.

#include <cstdint>

#include "verd_fixed.h"
#include "verd_geometry.h"
#include "verd_view_ui_table.h"

namespace vidadi {

class CVXFloatingEffect {
 public:
  CVXFloatingEffect();
  virtual ~CVXFloatingEffect();
  CVXFloatingEffect(const CVXFloatingEffect&) = delete;
  CVXFloatingEffect& operator=(const CVXFloatingEffect&) = delete;

  virtual void Show(VXPageView pageView);
  virtual void Hide(VXPageView pageView);
  /// Tells the host that the look or the bounds changed.
  void Update();
  virtual void Draw(VXPageView pageView, VerdDrawPort port) = 0;
  virtual DeviceRect GetBounds() = 0;

 protected:
  VerdFloatingEffect effect_ = nullptr;
};

class CVXAPFloatingEffect : public CVXFloatingEffect {
 public:
  /// `keepUpright`: drawn unturned on turned pages (the rotation flag).
  explicit CVXAPFloatingEffect(bool keepUpright);
  ~CVXAPFloatingEffect() override;

  void SetPosition(std::int32_t x, std::int32_t y);
  DevicePoint GetPosition() const { return centre_; }
  /// The form to show; the bounds are read from it again.
  void SetAppearance(ZilObj form);
  bool HasAppearance() const;
  /// A size of its own, in place of the form's at the view's zoom.
  void SetSize(std::int32_t width, std::int32_t height);
  void SetScale(Fixed scale) { scale_ = scale; }
  /// How opaque the picture is drawn (1: fully); the stamp tool's is half.
  void SetOpacity(double opacity) { opacity_ = opacity; }
  VXPageView ShownPageView() const { return shownIn_; }

  void Show(VXPageView pageView) override;
  void Hide(VXPageView pageView) override;
  void Draw(VXPageView pageView, VerdDrawPort port) override;
  DeviceRect GetBounds() override;

 private:
  void DropOffscreen();
  void ComputeSize();

  ZilObj appearance_{};
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  DevicePoint centre_;
  bool boundsStale_ = true;
  VXPageView shownIn_ = nullptr;
  Fixed scale_ = Fixed::FromInt(1);
  double opacity_ = 1;
  VerdIcon offscreen_ = nullptr;  // the picture last drawn
  std::int32_t offscreenWidth_ = 0;
  std::int32_t offscreenHeight_ = 0;
  std::int32_t capacityWidth_ = 0;
  std::int32_t capacityHeight_ = 0;
  bool sizeSet_ = false;
  bool keepUpright_;
};

}  // namespace vidadi
