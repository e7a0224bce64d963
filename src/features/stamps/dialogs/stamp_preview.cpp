/*
 * Keeps either a form or a stamp as the current subject and renders it to an icon for the dialog
 * item. ShowForm, ShowStamp and Clear set the subject and then call Draw, which computes the fit
 * and hands over the picture. ShowForm also sets drawRect_, which bounds the stamps shown after
 * it. Form and stamp are held as plain handles, so whoever closes or deletes one has to call Clear
 * or show something else.
 */
#include "features/stamps/dialogs/stamp_preview.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/ui_direction.h"
#include "core/warnings/warning_channel.h"
#include "features/stamps/stamp.h"
#include "ui/pageview/fit_geometry.h"
#include "ui/pageview/offscreen_render.h"
#include "ui/toolkit/toolkit_suites.h"

namespace vidadi {

namespace {

// A right-to-left interface starts the picture this far from the left.
constexpr std::int32_t kRightToLeftStart = 10;

// In these boxes y grows upwards, so top is the larger value; in a DeviceRect top is the smaller
// one.
bool HasArea(const FixedRect& box) { return box.right > box.left && box.top > box.bottom; }

}  // namespace

// For a width of 60 within 0 to 100, left is (0 + 100 - 60) / 2 = 20 and right is 80.
DeviceRect CentredIn(const DeviceRect& within, std::int32_t width, std::int32_t height) {
  const std::int32_t left = (within.left + within.right - width) / 2;
  const std::int32_t top = (within.top + within.bottom - height) / 2;
  return {left, top, left + width, top + height};
}

CStampPreview::CStampPreview(const IZDMItem& item) : item_(item) {
  const ZDMRect rect = item_.GetBoundsRect();
  // The item's rectangle is moved to the origin, so the drawing does not depend on where the item
  // stands in the dialog.
  bounds_ = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
  drawRect_ = bounds_;
  item_.Show();
  Draw();
}

CStampPreview::~CStampPreview() = default;

void CStampPreview::ShowForm(ZilObj form) {
  stamp_ = nullptr;
  doc_ = nullptr;
  form_ = form;
  const FixedRect box = GetFormBBoxInUserSpace(form);
  // A form without area leaves drawRect_ as it was.
  if (HasArea(box)) {
    const PixelSize size =
        FitSizeAtScreenResolution(box, bounds_.right - bounds_.left, bounds_.bottom - bounds_.top);
    drawRect_ = CentredIn(bounds_, size.width, size.height);
    if (IsRightToLeftUI()) {
      const std::int32_t width = drawRect_.right - drawRect_.left;
      drawRect_.left = kRightToLeftStart;
      drawRect_.right = kRightToLeftStart + width;
    }
  }
  Draw();
}

void CStampPreview::ShowStamp(PDDoc doc, CStamp* stamp) {
  form_ = ZilObj{};
  doc_ = doc;
  stamp_ = stamp;
  Draw();
}

void CStampPreview::Clear() {
  form_ = ZilObj{};
  stamp_ = nullptr;
  doc_ = nullptr;
  Draw();
}

void CStampPreview::Draw() {
  // A stamp that cannot be drawn leaves the preview empty.
  const VerdIcon drawn =
      Guarded(static_cast<VerdIcon>(nullptr), WarnOnError("draw the stamp preview", ""), [&] {
        ZilObj form = form_;
        DeviceRect target = drawRect_;
        FixedRect box{};
        if (stamp_ != nullptr) {
          form = stamp_->BuildAppearance(doc_, 0, nullptr, StampUse::kPicture);
          if (!stamp_->GetBBox(box)) form = ZilObj{};
          if (HasArea(box)) {
            const PixelSize size = FitSizeAtScreenResolution(box, drawRect_.right - drawRect_.left,
                                                             drawRect_.bottom - drawRect_.top);
            target = CentredIn(drawRect_, size.width, size.height);
          }
        } else if (gHost.zil->ObjectType(form) == kZilStream) {
          box = GetFormBBoxInUserSpace(form);
        }
        // Without an area there is nothing to scale by, so an empty form and a default matrix go
        // to the renderer in place of a fit.
        if (!HasArea(box)) form = ZilObj{};
        const FixedMatrix matrix = HasArea(box) ? MakeFitMatrix(target, box) : FixedMatrix{};
        return RenderFormToImage(form, bounds_, matrix, true);
      });
  if (drawn == nullptr) return;
  // The item keeps a copy of the picture.
  if (const ZDMIconSuite* suite = GetZDMIconSuite(); suite != nullptr && item_)
    WarnOfHostError("show the stamp preview", "",
                    [&] { suite->SetItemIcon(item_.handle(), drawn); });
  gHost.verdViewUI->ReleaseIcon(drawn);
}

}  // namespace vidadi
