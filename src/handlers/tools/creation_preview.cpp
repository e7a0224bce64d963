#include "creation_preview.h"

#include <algorithm>
#include <cmath>

#include "content_stream_writer.h"
#include "double_rect.h"
#include "fixed_matrix_ops.h"
#include "geometry_conversions.h"
#include "host_tables.h"

namespace vidadi {

namespace {

constexpr int kUpright = 0;

std::int32_t Pixel(double value) { return static_cast<std::int32_t>(std::lround(value)); }

}  // namespace

CreationPreview::CreationPreview(const CreationPage& page)
    : page_(page), scratch_(gHost.pdModel->NewScratchDoc()) {}

CreationPreview::~CreationPreview() {
  if (shown_) effect_.Hide(page_.pageView());
  // The effect no longer draws the forms: they may go with their document.
  effect_.SetAppearance(ZilObj{});
  if (scratch_ != nullptr) gHost.pdModel->CloseDoc(scratch_);
}

void CreationPreview::Update(const WriteProc& write) {
  // Once to learn the box the look covers, then again moved so that the
  // box begins at the form's origin, where the picture of it begins.
  CContentStreamWriter probe;
  probe.Reset();  // an empty box, grown by what is drawn
  write(probe);
  if (probe.Text().empty()) return;
  const FixedRect covered = probe.GetBBox();
  CContentStreamWriter writer;
  writer.Reset();
  FixedMatrix shift = kIdentityFixedMatrix;
  FixedMatrixTranslate(shift, -covered.left, -covered.bottom);
  writer.ConcatMatrix(shift);
  write(writer);
  DoubleRect box;
  DoubleRectFromFixedRect(box, covered);
  const DoublePoint a = page_.ToDevice(DoublePoint{box.left, box.bottom});
  const DoublePoint b = page_.ToDevice(DoublePoint{box.right, box.top});
  DeviceRect device;
  device.left = Pixel(std::min(a.x, b.x));
  device.right = Pixel(std::max(a.x, b.x));
  device.top = Pixel(std::min(a.y, b.y));
  device.bottom = Pixel(std::max(a.y, b.y));
  effect_.SetSize(std::max(1, device.right - device.left), std::max(1, device.bottom - device.top));
  effect_.SetPosition((device.left + device.right) / 2, (device.top + device.bottom) / 2);
  effect_.SetAppearance(writer.MakeFormXObject(gHost.pdModel->ZilDocOfDoc(scratch_), kUpright));
  if (!shown_) {
    effect_.Show(page_.pageView());
    shown_ = true;
  }
  effect_.Update();
}

}  // namespace vidadi
