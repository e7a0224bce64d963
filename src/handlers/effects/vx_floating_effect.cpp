/*
 * Links the host's floating effects to C++ objects and draws a form's picture around a moving
 * point. The host calls through kProcs, which hands over to the virtual Draw, GetBounds and Hide
 * and keeps errors from passing back. SetAppearance, Show and Hide govern when the size must be
 * worked out again from the form's box and the view's zoom. Draw first brings the bounds up to
 * date, then reuses the offscreen picture or renders a new one.
 */
#include "handlers/effects/vx_floating_effect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"

namespace vidadi {

namespace {

// One table serves all effects: self is the object pointer that the constructor passes to
// NewFloatingEffect. A new entry must keep its errors inside Guarded as these do.
const VerdFloatingEffectProcs kProcs{
    sizeof(VerdFloatingEffectProcs),
    [](void* self, VXPageView view, VerdDrawPort port) {
      // A drawing callback must not raise into the host; the effect is not drawn this time.
      Guarded(false, [&] {
        static_cast<CVXFloatingEffect*>(self)->Draw(view, port);
        return true;
      });
    },
    [](void* self, VXPageView, DeviceRect* out) {
      *out =
          // A drawing callback must not raise into the host; empty bounds draw nothing.
          Guarded(DeviceRect{}, [&] { return static_cast<CVXFloatingEffect*>(self)->GetBounds(); });
    },
    [](void* self, VXPageView view) {
      // A drawing callback must not raise into the host; the view repaints without it.
      Guarded(false, [&] {
        static_cast<CVXFloatingEffect*>(self)->Hide(view);
        return true;
      });
    },
};

/// The four numbers of a rectangle entry, normalised.
bool ReadBox(ZilObj form, double (&box)[4]) {
  // A stream's entries are its dictionary's.
  const ZilObj array = gHost.zil->DictGet(form, pdf_names::gBBox.Get());
  if (gHost.zil->ObjectType(array) != kZilArray || gHost.zil->ElementCount(array) != 4)
    return false;
  // The numbers keep the order of the array, so opposite corners may come either way round.
  // ComputeSize and Draw allow for that by using std::abs and std::min.
  for (std::int32_t i = 0; i < 4; ++i) box[i] = gHost.zil->RealValue(gHost.zil->ArrayGet(array, i));
  return true;
}

}  // namespace

CVXFloatingEffect::CVXFloatingEffect() {
  effect_ = gHost.verdViewUI->NewFloatingEffect(&kProcs, this);
}

CVXFloatingEffect::~CVXFloatingEffect() {
  if (effect_ != nullptr) gHost.verdViewUI->DisposeFloatingEffect(effect_);
}

void CVXFloatingEffect::Show(VXPageView pageView) {
  gHost.verdViewUI->ShowFloatingEffect(effect_, pageView);
}

void CVXFloatingEffect::Hide(VXPageView pageView) {
  gHost.verdViewUI->HideFloatingEffect(effect_, pageView);
}

void CVXFloatingEffect::Update() { gHost.verdViewUI->UpdateFloatingEffect(effect_); }

CVXAPFloatingEffect::CVXAPFloatingEffect(bool keepUpright) : keepUpright_(keepUpright) {}

CVXAPFloatingEffect::~CVXAPFloatingEffect() { DropOffscreen(); }

// Stores the centre and nothing more; the host hears of the move through Update.
void CVXAPFloatingEffect::SetPosition(std::int32_t x, std::int32_t y) { centre_.Set(x, y); }

void CVXAPFloatingEffect::SetAppearance(ZilObj form) {
  appearance_ = form;
  boundsStale_ = true;
  DropOffscreen();  // another form: the old picture is no use
}

bool CVXAPFloatingEffect::HasAppearance() const {
  return gHost.zil->ObjectType(appearance_) == kZilStream;
}

void CVXAPFloatingEffect::SetSize(std::int32_t width, std::int32_t height) {
  width_ = capacityWidth_ = width;
  height_ = capacityHeight_ = height;
  // From here on GetBounds no longer calls ComputeSize, so neither another form nor another zoom
  // replaces this size.
  sizeSet_ = true;
}

void CVXAPFloatingEffect::Show(VXPageView pageView) {
  if (shownIn_ != nullptr) return;  // shown already: it stays there
  // Set before the host is called, so that GetBounds can already read this view's zoom if the host
  // asks for the bounds during the call.
  shownIn_ = pageView;
  CVXFloatingEffect::Show(pageView);
}

void CVXAPFloatingEffect::Hide(VXPageView pageView) {
  if (shownIn_ == nullptr || shownIn_ != pageView) return;
  CVXFloatingEffect::Hide(pageView);
  // The next Show may be in a view with another zoom, so the size has to be worked out again.
  boundsStale_ = true;
  shownIn_ = nullptr;
}

void CVXAPFloatingEffect::ComputeSize() {
  double box[4];
  // Leaving early keeps boundsStale_ set, so the size is tried again at the next GetBounds.
  if (!HasAppearance() || !ReadBox(appearance_, box)) return;
  const double zoom = gHost.verdView->GetZoom(shownIn_);
  // A box of 10 20 110 70 at zoom 2 gives a width of 100 * 2 = 200 and a height of 50 * 2 = 100;
  // upright on a page turned by 90 they change places to 100 by 200.
  std::int32_t width = static_cast<std::int32_t>(std::lround(std::abs(box[2] - box[0]) * zoom));
  std::int32_t height = static_cast<std::int32_t>(std::lround(std::abs(box[3] - box[1]) * zoom));
  if (keepUpright_) {
    const PDPage page = gHost.verdView->PageOfPageView(shownIn_);
    const std::int32_t turn = gHost.pdModel->PageRotation(page);
    // Given back as soon as the rotation is read; each PageOfPageView here is matched by one
    // ReleasePage.
    gHost.pdModel->ReleasePage(page);
    if (turn == 90 || turn == 270) std::swap(width, height);
  }
  width_ = capacityWidth_ = width;
  height_ = capacityHeight_ = height;
  boundsStale_ = false;
}

DeviceRect CVXAPFloatingEffect::GetBounds() {
  if (boundsStale_ && shownIn_ != nullptr && !sizeSet_) ComputeSize();
  DeviceRect bounds;
  bounds.left = centre_.x - width_ / 2;
  bounds.top = centre_.y - height_ / 2;
  // Right and bottom are reckoned from left and top, so an odd size loses nothing to the halving:
  // width 5 around 10 gives left 8 and right 13, not 12.
  bounds.right = bounds.left + width_;
  bounds.bottom = bounds.top + height_;
  return bounds;
}

void CVXAPFloatingEffect::DropOffscreen() {
  if (offscreen_ != nullptr) gHost.verdViewUI->ReleaseIcon(offscreen_);
  // Cleared after the release so that a second call, such as the destructor's, does not release
  // the icon again.
  offscreen_ = nullptr;
  offscreenWidth_ = offscreenHeight_ = 0;
}

void CVXAPFloatingEffect::Draw(VXPageView, VerdDrawPort port) {
  // Must come before the size test below, as GetBounds is what fills width_ and height_ from the
  // form.
  const DeviceRect bounds = GetBounds();
  double box[4];
  if (!HasAppearance() || width_ <= 0 || height_ <= 0 || !ReadBox(appearance_, box)) return;
  // A picture smaller than what is asked for is drawn again.
  if (offscreen_ != nullptr &&
      (offscreenWidth_ < capacityWidth_ || offscreenHeight_ < capacityHeight_))
    DropOffscreen();
  if (offscreen_ == nullptr) {
    const double scale = scale_.ToDouble();
    const std::int32_t w = std::max(1, static_cast<std::int32_t>(std::lround(width_ * scale)));
    const std::int32_t h = std::max(1, static_cast<std::int32_t>(std::lround(height_ * scale)));
    // For the box 10 20 110 70 in a picture of 200 by 100, sx and sy are both 2 and the shifts are
    // -20 and 140. The corner 10 20 then lands at 0 100, the picture's lower left, and 110 70 at
    // 200 0. The tiny minimum prevents a division by zero for a box without extent.
    const double sx = w / std::max(std::abs(box[2] - box[0]), 1e-9);
    const double sy = h / std::max(std::abs(box[3] - box[1]), 1e-9);
    // The form's box fills the picture, its bottom up.
    const double matrix[] = {
        sx, 0, 0, -sy, -std::min(box[0], box[2]) * sx, h + std::min(box[1], box[3]) * sy};
    const VerdOffscreen image = gHost.verdViewUI->BeginOffscreenImage(w, h);
    gHost.verdViewUI->SetOffscreenBackground(image, nullptr);
    gHost.verdViewUI->EraseOffscreen(image, nullptr);
    gHost.verdViewUI->OffscreenDrawForm(image, appearance_, matrix);
    if (opacity_ < 1) gHost.verdViewUI->FadeOffscreen(image, std::clamp(opacity_, 0.0, 1.0));
    offscreen_ = gHost.verdViewUI->EndOffscreenImage(image);
    // Recorded as at least the capacity, even if the picture is smaller. At scale 0.5 and a
    // capacity of 200, w is 100; recording 100 would make the test above discard the picture at
    // every draw.
    offscreenWidth_ = std::max(w, capacityWidth_);
    offscreenHeight_ = std::max(h, capacityHeight_);
  }
  gHost.verdView->PortDrawIcon(port, offscreen_, &bounds);
}

}  // namespace vidadi
