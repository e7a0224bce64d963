#include "creation_preview.h"

#include <algorithm>
#include <cmath>

#include "cached_atom.h"
#include "content_stream_writer.h"
#include "double_rect.h"
#include "fixed_matrix_ops.h"
#include "geometry_conversions.h"
#include "host_tables.h"

namespace vidadi {

namespace {

constexpr int kUpright = 0;

CachedAtom gLookName("Look");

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
  // The look is written at page coordinates into a form of its own (a
  // procedure may start its writer afresh, dropping any matrix set before
  // it), which a second form paints with its box at the origin, where the
  // picture of it begins.
  CContentStreamWriter look;
  look.Reset();  // an empty box, grown by what is drawn
  write(look);
  if (look.Text().empty()) return;
  const FixedRect covered = look.GetBBox();
  const ZilDoc doc = gHost.pdModel->ZilDocOfDoc(scratch_);
  const ZilObj inner = look.MakeFormXObject(doc, kUpright);
  if (gHost.zil->ObjectType(inner) != kZilStream) return;
  CContentStreamWriter writer;
  writer.Reset();
  writer.AddXObjectResource(gLookName.Get(), gLookName.Get(), inner);
  writer.PaintXObject(gLookName.Get(), false);
  writer.SetBBox(
      FixedRect{Fixed{}, covered.top - covered.bottom, covered.right - covered.left, Fixed{}});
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
  effect_.SetAppearance(writer.MakeFormXObject(doc, kUpright));
  if (!shown_) {
    effect_.Show(page_.pageView());
    shown_ = true;
  }
  effect_.Update();
}

}  // namespace vidadi
