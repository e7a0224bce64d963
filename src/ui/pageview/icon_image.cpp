// Catalogue icons as pictures, for lists and buttons: the icon's form is
// made (not stored) in the document and drawn off the screen. Declared with
// the catalogue; defined here, on the page view's rendering, which the
// appearance layer does not reach.
#include "appearance/icons/icon_catalog.h"
#include "core/host/host_tables.h"
#include "ui/pageview/fit_geometry.h"
#include "ui/pageview/offscreen_render.h"

namespace vidadi {

VerdIcon CIconCatalog::RenderIconImage(PDDoc doc, const TextString* name, const ColorValue& color,
                                       const DeviceRect& rect, const FixedMatrix& matrix,
                                       bool whiteBackground) {
  const ZilObj form = MakeIconAppearance(gHost.pdModel->ZilDocOfDoc(doc), name, color, false);
  return RenderFormToImage(form, rect, matrix, whiteBackground);
}

VerdIcon CIconCatalog::RenderIconCell(PDDoc doc, const TextString* name, const ColorValue& color,
                                      std::int32_t width, std::int32_t height) {
  if (Find(name) == nullptr) return nullptr;
  const ZilObj form = MakeIconAppearance(gHost.pdModel->ZilDocOfDoc(doc), name, color, false);
  const FixedRect box = GetFormBBoxInUserSpace(form);
  const DeviceRect cell{0, 0, width, height};
  const DeviceRect inner{1, 1, width - 4, height - 2};
  const bool drawable = box.right > box.left && box.top > box.bottom && inner.right > inner.left &&
                        inner.bottom > inner.top;
  return RenderFormToImage(drawable ? form : ZilObj{}, cell,
                           drawable ? MakeFitMatrix(inner, box) : FixedMatrix{}, false);
}

}  // namespace vidadi
