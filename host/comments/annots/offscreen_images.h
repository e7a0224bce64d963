#pragma once
// The offscreen images of the "VerdViewUserInterface" table: pictures that
// plug-ins draw forms and pages into and then hold as host pictures.

#include <cstdint>

#include "verd_view_ui_table.h"

namespace verdant::view_ops {

VerdOffscreen BeginOffscreenImage(std::int32_t width, std::int32_t height);
void SetOffscreenBackground(VerdOffscreen image, const double* rgb);
void EraseOffscreen(VerdOffscreen image, const DeviceRect* rect);
void OffscreenDrawForm(VerdOffscreen image, ZilObj form, const double* matrix);
void OffscreenDrawPage(VerdOffscreen image, PDPage page, const DeviceRect* target,
                       const double* matrix);
VerdIcon EndOffscreenImage(VerdOffscreen image);
void FadeOffscreen(VerdOffscreen image, double opacity);
void ReleaseIcon(VerdIcon icon);

}  // namespace verdant::view_ops
