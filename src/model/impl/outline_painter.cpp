/*
 * Keeps one painter for the whole program and forwards each frame to it, raising an error instead
 * of silently drawing nothing.
 */
#include "model/impl/outline_painter.h"

#include "core/host/host_error.h"

namespace vidadi {

namespace {
OutlinePainter gPainter = nullptr;
}  // namespace

void SetOutlinePainter(OutlinePainter painter) { gPainter = painter; }

void PaintOutline(CContentStreamWriter& writer, const DoublePoint (&corners)[4]) {
  if (gPainter == nullptr) RaiseHostError(kErrGeneral, "no outline painter is installed");
  gPainter(writer, corners);
}

}  // namespace vidadi
