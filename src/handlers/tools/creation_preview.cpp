#include "handlers/tools/creation_preview.h"

#include <algorithm>
#include <cmath>

#include "appearance/writer/content_stream_writer.h"
#include "core/geometry/double_rect.h"
#include "core/geometry/fixed_matrix_ops.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"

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
  // The look is written at page coordinates into a form of its own (a
  // procedure may start its writer afresh, dropping anything set before it),
  // which a second form paints, turned as the page view shows the page.
  CContentStreamWriter look;
  look.Reset();  // an empty box, grown by what is drawn
  write(look);
  if (look.Text().empty()) return;
  DoubleRect covered;
  DoubleRectFromFixedRect(covered, look.GetBBox());
  const ZilDoc doc = gHost.pdModel->ZilDocOfDoc(scratch_);
  const ZilObj inner = look.MakeFormXObject(doc, kUpright);
  if (gHost.zil->ObjectType(inner) != kZilStream) return;
  // The inner form draws where the look was written; the outer one turns it.
  gHost.zil->DictRemove(inner, pdf_names::gMatrix.Get());
  CContentStreamWriter writer;
  writer.Reset();
  writer.AddXObjectResource(host_names::gLook.Get(), host_names::gLook.Get(), inner);
  writer.PaintXObject(host_names::gLook.Get(), false);
  writer.SetBBox(look.GetBBox());  // painting a form does not grow the box
  const DoublePoint centre{(covered.left + covered.right) / 2, (covered.top + covered.bottom) / 2};
  // A square about the centre holds the look however the page is turned.
  const double half =
      std::max(std::abs(covered.right - covered.left), std::abs(covered.top - covered.bottom)) / 2;
  DoubleRect square;
  square.left = centre.x - half;
  square.right = centre.x + half;
  square.bottom = centre.y - half;
  square.top = centre.y + half;
  const DoublePoint a = page_.ToDevice(DoublePoint{square.left, square.bottom});
  const DoublePoint b = page_.ToDevice(DoublePoint{square.right, square.top});
  DeviceRect device;
  device.left = Pixel(std::min(a.x, b.x));
  device.right = Pixel(std::max(a.x, b.x));
  device.top = Pixel(std::min(a.y, b.y));
  device.bottom = Pixel(std::max(a.y, b.y));
  effect_.SetSize(std::max(1, device.right - device.left), std::max(1, device.bottom - device.top));
  effect_.SetPosition((device.left + device.right) / 2, (device.top + device.bottom) / 2);
  const ZilObj form = writer.MakeFormXObject(doc, kUpright);
  if (gHost.zil->ObjectType(form) == kZilStream) ShowTurned(doc, form, square, centre);
  effect_.SetAppearance(form);
  if (!shown_) {
    effect_.Show(page_.pageView());
    shown_ = true;
  }
  effect_.Update();
}

void CreationPreview::ShowTurned(ZilDoc doc, ZilObj form, const DoubleRect& square,
                                 const DoublePoint& centre) const {
  // The effect maps the form's box onto its picture, upright: the form
  // turns its content about the centre as the page view shows the page.
  const DoublePoint origin = page_.ToDevice({0, 0});
  const DoublePoint alongX = page_.ToDevice({1, 0});
  const DoublePoint alongY = page_.ToDevice({0, 1});
  const double scale = std::max(origin.DistanceTo(alongX), 1e-9);
  // Device y grows downwards; the form's upwards.
  const double m[4] = {(alongX.x - origin.x) / scale, -(alongX.y - origin.y) / scale,
                       (alongY.x - origin.x) / scale, -(alongY.y - origin.y) / scale};
  const double matrix[6] = {m[0],
                            m[1],
                            m[2],
                            m[3],
                            centre.x - (m[0] * centre.x + m[2] * centre.y),
                            centre.y - (m[1] * centre.x + m[3] * centre.y)};
  const double box[4] = {square.left, square.bottom, square.right, square.top};
  const auto put = [&](SXAtom key, const double* values, std::int32_t count) {
    const ZilObj array = gHost.zil->NewArray(doc, false, count);
    for (std::int32_t i = 0; i < count; ++i)
      gHost.zil->ArrayPut(array, i, gHost.zil->NewReal(doc, false, values[i]));
    gHost.zil->DictPut(form, key, array);
  };
  put(pdf_names::gMatrix.Get(), matrix, 6);
  put(pdf_names::gBBox.Get(), box, 4);
}

}  // namespace vidadi
