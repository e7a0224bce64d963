#pragma once
// What a device point hits of an annotation: one of its handles while it is
// selected, its grab area, its outline or its body. The cursor choice, the
// point-in-annotation test and the click dispatcher share it.

#include <cstdint>
#include <vector>

#include "core/geometry/double_point.h"
#include "handlers/viewer/handles/hit_parts.h"
#include "verd_annot_handler_record.h"

namespace vidadi {

class CPDAnnot;
class CVXAnnotAnnotHandler;

struct AnnotHit {
  VerdCursor cursor = nullptr;
  std::int32_t part = kHitNothing;
  std::int32_t hostHandle = 0;
  DoublePoint pagePoint;  // the handle's point, the grab area's anchor, or the point's
  bool grab = false;      // the grab area was hit
  bool snaps = false;
};

/// True when the device point hits the annotation; `otherHandles`, when
/// given, collects the page points of the handles not hit.
bool HitTestAnnot(CVXAnnotAnnotHandler& handler, CPDAnnot& annot, VXPageView pageView,
                  const DoublePoint& device, AnnotHit& hit,
                  std::vector<DoublePoint>* otherHandles = nullptr);

/// Whether the device point is within 10 device units of the annotation's
/// drawing; false when that cannot be told.
bool IsNearAnnot(CPDAnnot& annot, VXPageView pageView, const DoublePoint& device);

VerdCursor GrabAreaCursor();

}  // namespace vidadi
