// Catalogue icons as pictures, for lists and buttons: the icon's form is
// made (not stored) in the document and drawn off the screen. Declared with
// the catalogue; defined here, on the page view's rendering, which the
// appearance layer does not reach.
#include "host_tables.h"
#include "icon_catalog.h"
#include "offscreen_render.h"

namespace vidadi {

VerdIcon CIconCatalog::RenderIconImage(PDDoc doc, const TextString* name, const ColorValue& color,
                                       const DeviceRect& rect, const FixedMatrix& matrix,
                                       bool whiteBackground) {
  const ZilObj form = MakeIconAppearance(gHost.pdModel->ZilDocOfDoc(doc), name, color, false);
  return RenderFormToImage(form, rect, matrix, whiteBackground);
}

}  // namespace vidadi
