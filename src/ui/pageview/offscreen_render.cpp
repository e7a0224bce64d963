/*
 * Draws a form into an off-screen host image and hands back the finished picture.
 * RenderFormToImage begins an image of the rectangle's size, erases it, draws the form if there is
 * one and ends the image, in that order. A guard object owns the image in between, so an error on
 * the way still gives it back to the host.
 */
#include "ui/pageview/offscreen_render.h"

#include <array>
#include <utility>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "ui/pageview/fit_geometry.h"

namespace vidadi {

namespace {

constexpr std::array<double, 3> kWhite{1, 1, 1};

// The order is a, b, c, d, then the offsets h and v, as the form drawing call reads them.
std::array<double, 6> Doubles(const FixedMatrix& m) {
  return {m.a.ToDouble(), m.b.ToDouble(), m.c.ToDouble(),
          m.d.ToDouble(), m.h.ToDouble(), m.v.ToDouble()};
}

/// An image being drawn: ended into its picture once, or freed when a host
/// error leaves it half drawn.
class StOffscreen {
 public:
  explicit StOffscreen(const DeviceRect& rect)
      : width_(rect.right - rect.left),
        height_(rect.bottom - rect.top),
        image_(gHost.verdViewUI->BeginOffscreenImage(width_, height_)) {}
  ~StOffscreen() {
    if (image_ == nullptr) return;
    // A destructor must not raise; the host frees the image with its view.
    Guarded(false, WarnOnError("release the offscreen picture", ""), [&] {
      gHost.verdViewUI->ReleaseIcon(gHost.verdViewUI->EndOffscreenImage(image_));
      return true;
    });
  }
  StOffscreen(const StOffscreen&) = delete;
  StOffscreen& operator=(const StOffscreen&) = delete;

  VerdOffscreen get() const { return image_; }
  void Erase(const double* background) {
    // The background is set first, since the erase paints with it; a null one makes the picture
    // see-through.
    gHost.verdViewUI->SetOffscreenBackground(image_, background);
    const DeviceRect whole{0, 0, width_, height_};
    gHost.verdViewUI->EraseOffscreen(image_, &whole);
  }
  // The member is emptied before the host call, so the destructor finds null and never ends the
  // same image twice, even when this call raises.
  VerdIcon End() { return gHost.verdViewUI->EndOffscreenImage(std::exchange(image_, nullptr)); }

 private:
  std::int32_t width_;
  std::int32_t height_;
  VerdOffscreen image_;
};

}  // namespace

VerdIcon RenderFormToImage(ZilObj form, const DeviceRect& rect, const FixedMatrix& matrix,
                           bool whiteBackground) {
  StOffscreen image(rect);
  image.Erase(whiteBackground ? kWhite.data() : nullptr);
  if (gHost.zil->ObjectType(form) == kZilStream) {
    const auto m = Doubles(matrix);
    gHost.verdViewUI->OffscreenDrawForm(image.get(), form, m.data());
  }
  return image.End();
}

}  // namespace vidadi
